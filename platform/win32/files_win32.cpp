// Reading files on Windows: the open behind FileReader and the identity of the file a name
// stands for. Paths are ANSI (code page 932). Saving is in save_win32.cpp and replace_win32.cpp,
// the deletion of unused empty files in unused_file_win32.cpp.
#include <windows.h>

#include <string>

#include "platform/file_handle.h"
#include "platform/files.h"
#include "platform/win32/file_info.h"
#include "platform/win32/win_calls.h"

namespace pellan::platform {

namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

namespace file_handle {

namespace {

// Opens path for reading when it names a file on a disk, with what the open learnt of it in
// info; INVALID_HANDLE_VALUE for anything else. A pipe, a console or another device (CON.rep
// names one) is closed again before anything is read from it.
HANDLE OpenRegularFile(const char* path, BY_HANDLE_FILE_INFORMATION& info) {
    // The sharing of a plain open for reading, which also lets a save probe and replace the
    // file while the save still reads it. A pipe, a console or a device is no disk file.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

}  // namespace

std::intptr_t OpenForReading(const char* path, OpenedFile& opened) {
    BY_HANDLE_FILE_INFORMATION info;
    HANDLE file = OpenRegularFile(path, info);
    if (file == INVALID_HANDLE_VALUE) return kNoHandle;
    opened.identity = IdentityFrom(info);
    opened.size = opened.identity.size;
    opened.lastWriteStamp = std::int64_t(Ticks(info.ftLastWriteTime));
    return reinterpret_cast<std::intptr_t>(file);
}

std::optional<CalendarDate> CalendarDateOf(std::int64_t lastWriteStamp) {
    const FILETIME time = FileTimeOf(lastWriteStamp);
    SYSTEMTIME utc{};
    if (!FileTimeToSystemTime(&time, &utc)) return std::nullopt;  // the file time is UTC already
    return CalendarDate{utc.wYear, utc.wMonth, utc.wDay};
}

void Close(std::intptr_t handle) { CloseHandle(AsHandle(handle)); }

std::int64_t ReadSome(std::intptr_t handle, std::uint64_t offset, void* out, std::uint32_t count) {
    OVERLAPPED where{};
    where.Offset = DWORD(offset);
    where.OffsetHigh = DWORD(offset >> 32);
    DWORD n = 0;
    if (ReadFile(AsHandle(handle), out, count, &n, &where)) return n;
    // A read that starts at or past the end fails with this code instead of reading nothing.
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

}  // namespace file_handle

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    // Attributes only, with every sharing: such an open takes part in no sharing check, so it
    // never makes another program's open fail. A folder (which would need backup semantics) is
    // not opened at all.
    HANDLE file = win::Create(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, 0);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
                       !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(file);
    if (!known) return std::nullopt;
    return IdentityFrom(info);
}

}  // namespace pellan::platform
