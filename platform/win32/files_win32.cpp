// Reading and replacing files on Windows. Paths are ANSI (code page 932).
#include <windows.h>

#include <string>

#include "platform/file_pieces.h"
#include "platform/native_path.h"
#include "platform/platform.h"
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

// A new file beside the replay, named so that it says what it is.
HANDLE CreateSaveTemp(const std::string& path, std::string& tempPath) {
    const std::string prefix = DirectoryPart(path) + (DirectoryPart(path).empty() ? "" : "\\") +
                               SaveTempPrefix(FileNamePart(path));
    DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    for (DWORD attempt = 0; attempt < 16; ++attempt) {
        tempPath = prefix + std::to_string((seed + attempt * 7919u) % 1000000000u) + ".tmp";
        HANDLE file = CreateFileA(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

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
           MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool ReplaceWithPieces(const std::string& path, FileReader* source, std::span<const FilePiece> pieces) {
    // The temporary file lies in the replay's own folder, so the replace stays on one volume.
    std::string temp;
    HANDLE file = CreateSaveTemp(path, temp);
    if (file == INVALID_HANDLE_VALUE) return false;
    auto write = [&](const std::uint8_t* data, std::size_t size) { return WriteAll(file, data, size); };
    bool ok = WritePieces(write, source, pieces) && FlushFileBuffers(file) != 0;
    CloseHandle(file);
    if (source) source->Close();
    if (ok) ok = ReplaceInOneStep(path, temp);
    if (!ok) DeleteFileA(temp.c_str());
    return ok;
}

}  // namespace

FileReader::~FileReader() { Close(); }

void FileReader::Close() {
    if (handle_ != -1) CloseHandle(AsHandle(handle_));
    handle_ = -1;
    size_ = 0;
}

bool FileReader::Open(const std::string& path) {
    if (handle_ != -1) return false;
    // The sharing of a plain open for reading, which also lets a save probe and replace the
    // file while the save still reads it.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        info.nFileSizeHigh != 0 || info.nFileSizeLow == 0 || info.nFileSizeLow == 0xFFFFFFFFu) {
        CloseHandle(file);
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    size_ = info.nFileSizeLow;
    return true;
}

bool FileReader::ReadAt(std::uint32_t offset, void* out, std::uint32_t count) const {
    if (handle_ == -1 || offset > size_ || count > size_ - offset) return false;
    auto* at = static_cast<std::uint8_t*>(out);
    while (count > 0) {
        OVERLAPPED where{};
        where.Offset = offset;
        DWORD n = 0;
        if (!ReadFile(AsHandle(handle_), at, count, &n, &where) || n == 0) return false;
        at += n;
        offset += n;
        count -= n;
    }
    return true;
}

std::uint32_t FileSize32(const std::string& path) {
    FileReader file;
    return file.Open(path) ? file.Size() : 0;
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

bool ReplaceFileContents(const std::string& path, ByteView bytes) {
    const FilePiece piece = FilePiece::Memory(bytes);
    return ReplaceWithPieces(path, nullptr, std::span<const FilePiece>(&piece, 1));
}

bool ReplaceFileContents(const std::string& path, FileReader& source, std::span<const FilePiece> pieces) {
    return ReplaceWithPieces(path, &source, pieces);
}

}  // namespace pellan::platform
