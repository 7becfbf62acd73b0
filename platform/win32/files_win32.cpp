// Reading and replacing files on Windows. Paths are ANSI (code page 932).
#include <windows.h>

#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "platform/file_pieces.h"
#include "util/system_path.h"
#include "platform/files.h"
#include "platform/save_temp_name.h"

namespace pellan::platform {

namespace {

// How long a replace waits for another program to let go of the replay.
constexpr DWORD kBusyRetryMilliseconds = 1000;
constexpr DWORD kBusyRetryStep = 50;

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool WriteAll(HANDLE file, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        DWORD n = size < kCopyChunk ? DWORD(size) : kCopyChunk;
        DWORD written = 0;
        if (!WriteFile(file, data, n, &written, nullptr) || written != n) return false;
        data += n;
        size -= n;
    }
    return true;
}

// The temporary file of one save: a new hidden file beside the replay, named so that it says
// what it is, and removed again unless it has taken the replay's place.
class SaveTemp {
public:
    explicit SaveTemp(const std::string& path) {
        const std::string folder = DirectoryPart(path);
        const std::string prefix = folder + (folder.empty() ? "" : "\\") + SaveTempPrefix(FileNamePart(path));
        DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
        for (DWORD attempt = 0; attempt < 16; ++attempt) {
            path_ = prefix + std::to_string((seed + attempt * 7919u) % 1000000000u) + ".tmp";
            file_ = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
            if (file_ != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) break;
        }
        if (file_ == INVALID_HANDLE_VALUE) path_.clear();
    }
    ~SaveTemp() {
        Close();
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    SaveTemp(const SaveTemp&) = delete;
    SaveTemp& operator=(const SaveTemp&) = delete;

    HANDLE file() const { return file_; }
    const std::string& path() const { return path_; }
    void Close() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }
    // It is the replay now: nothing is left to remove.
    void Placed() { path_.clear(); }

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::string path_;
};

// Failures that come from another program holding the replay.
bool HeldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

// Whether another program holds the replay so that it cannot be replaced now: it has it open
// without delete sharing. Asked before the replace rather than by failing replaces, which on
// some systems leave files of their own behind.
bool HeldNow(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return HeldByAnother(GetLastError());
    CloseHandle(file);
    return false;
}

bool ReplaceInOneStep(const std::string& path, const std::string& temp) {
    for (DWORD waited = 0; HeldNow(path); waited += kBusyRetryStep) {
        if (waited >= kBusyRetryMilliseconds) return false;
        Sleep(kBusyRetryStep);
    }
    return ReplaceFileA(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) ||
           MoveTempIntoPlace(temp, path);
}

}  // namespace

bool MoveTempIntoPlace(const std::string& temp, const std::string& path) {
    // The moved file keeps its own attributes, and the temporary file is hidden: it takes the
    // replay's attributes first (but read-only, which would keep a failed move's leftover from
    // being deleted), and read-only follows once it is the replay.
    const DWORD original = GetFileAttributesA(path.c_str());
    const DWORD wanted = original == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : original;
    const DWORD writable = wanted & ~DWORD(FILE_ATTRIBUTE_READONLY);
    if (!SetFileAttributesA(temp.c_str(), writable ? writable : FILE_ATTRIBUTE_NORMAL)) return false;
    if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_HIDDEN);
        return false;
    }
    if (wanted != writable) SetFileAttributesA(path.c_str(), wanted);
    return true;
}

bool ReplaceWithPieces(const std::string& path, FileReader* source, const PieceList& pieces) {
    // Whatever call replaces it, the replay keeps the attributes it has now.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    std::vector<std::uint8_t> chunk(kCopyChunk);
    // The temporary file lies in the replay's own folder, so the replace stays on one volume.
    SaveTemp temp(path);
    if (temp.file() == INVALID_HANDLE_VALUE) return false;
    auto write = [&](const std::uint8_t* data, std::size_t size) { return WriteAll(temp.file(), data, size); };
    bool ok = WritePieces(write, source, pieces, chunk.data()) && FlushFileBuffers(temp.file()) != 0;
    temp.Close();
    if (source) source->Close();
    if (!ok || !ReplaceInOneStep(path, temp.path())) return false;
    temp.Placed();
    if (attributes != INVALID_FILE_ATTRIBUTES && GetFileAttributesA(path.c_str()) != attributes)
        SetFileAttributesA(path.c_str(), attributes);
    return true;
}

namespace file_handle {

namespace {

// Opens path for reading when it names a file on a disk, with what the open learnt of it in
// info; INVALID_HANDLE_VALUE for anything else. A pipe, a console or another device (CON.rep
// names one) is closed again before anything is read from it.
HANDLE OpenRegularFile(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    // The sharing of a plain open for reading, which also lets a save probe and replace the
    // file while the save still reads it. A pipe, a console or a device is no disk file.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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

std::intptr_t OpenForReading(const std::string& path, OpenedFile& opened) {
    BY_HANDLE_FILE_INFORMATION info;
    HANDLE file = OpenRegularFile(path, info);
    if (file == INVALID_HANDLE_VALUE) return kNoHandle;
    opened.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    SYSTEMTIME utc{};
    if (FileTimeToSystemTime(&info.ftLastWriteTime, &utc))  // the file time is UTC already
        opened.lastWriteUtc = CalendarDate{utc.wYear, utc.wMonth, utc.wDay};
    return reinterpret_cast<std::intptr_t>(file);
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

namespace {

// 100-nanosecond units, as file times count.
std::uint64_t Ticks(const FILETIME& time) { return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

// A file of length 0, neither folder nor link, last written kUnusedFileQuietSeconds or more ago.
bool EmptyAndQuiet(const BY_HANDLE_FILE_INFORMATION& info) {
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    if (info.nFileSizeHigh != 0 || info.nFileSizeLow != 0) return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const std::uint64_t quiet = std::uint64_t(kUnusedFileQuietSeconds) * 10000000u;
    const std::uint64_t written = Ticks(info.ftLastWriteTime);
    return Ticks(now) >= written && Ticks(now) - written >= quiet;
}

}  // namespace

bool DeleteUnusedEmptyFile(const std::string& path) {
    // Read sharing only: the open fails while another program has the file open for writing or
    // without read and delete sharing. A link is opened itself, never followed.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // A name that is one of several links to the file is kept: a program may write the file
    // through another of them.
    BY_HANDLE_FILE_INFORMATION info;
    bool deleted = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
                   EmptyAndQuiet(info) && info.nNumberOfLinks == 1;
    if (deleted) {
        // Through the handle, so that the file checked is the file deleted.
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        deleted = SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
    }
    CloseHandle(file);
    return deleted;
}

bool CanOpenForWriting(const std::string& path) {
    // The read-only attribute decides even where the process could write the file anyway
    // (wine run by root maps it to missing write permissions, which root ignores).
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    // The sharing of a plain open for writing: a program that only reads the replay does not
    // stop the save; one that writes it or denies others write access does.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

}  // namespace pellan::platform
