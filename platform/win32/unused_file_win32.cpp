// The deletion of unused empty replays on Windows (DeleteUnusedEmptyFile of files.h).
#include <windows.h>

#include <string>

#include "platform/files.h"
#include "platform/win32/file_info.h"

namespace pellan::platform {

namespace {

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

}  // namespace pellan::platform
