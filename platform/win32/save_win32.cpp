// Saving on Windows: the new contents written to a temporary file beside the replay, which then
// takes the replay's place (replace_win32.cpp). Paths are ANSI (code page 932).
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/file_pieces.h"
#include "platform/files.h"
#include "platform/save_temp_name.h"
#include "platform/win32/file_info.h"
#include "platform/win32/replace_win32.h"
#include "platform/win32/save_temp_win32.h"
#include "platform/win32/win_calls.h"
#include "util/system_path.h"

namespace pellan::platform {

void RemoveLeftover(const std::string& path) {
    win::SetAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    win::Delete(path.c_str());
}

bool Stands(const std::string& path) { return win::GetAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool TooLongForAnsiCalls(const std::string& path, DWORD error) {
    if (error == ERROR_FILENAME_EXCED_RANGE) return true;
    return MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), nullptr, 0) >= MAX_PATH;
}

SaveTemp::SaveTemp(const std::string& replayPath) {
    constexpr DWORD kFourDigits = 36u * 36 * 36 * 36;
    const DWORD seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    for (DWORD attempt = 0; attempt < 16; ++attempt) {
        const std::string stem = SystemPathBeside(replayPath, SaveTempName((seed + attempt * 7919u) % kFourDigits, 4));
        if (Stands(stem + ".bak")) continue;  // a leftover of an earlier save, perhaps a replay's only copy
        path_ = stem + ".tmp";
        file_ = win::Create(path_.c_str(), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN);
        if (file_ != INVALID_HANDLE_VALUE) {
            backup_ = stem + ".bak";
            return;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS) {
            // The same length as the backup's name: one test tells for both.
            tooLong_ = TooLongForAnsiCalls(path_, error);
            break;
        }
    }
    path_.clear();
}

SaveTemp::~SaveTemp() {
    Close();
    if (!keep_ && !path_.empty()) RemoveLeftover(path_);
}

void SaveTemp::Close() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
}

namespace {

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

// The last-write time that the new file takes, when the rules keep one: the expected file's, or
// the one that stands under path now. Nothing to keep for a file that does not exist yet; false
// when an existing file's time cannot be learnt.
bool TimeToKeep(const std::string& path, const ReplaceRules& rules, std::optional<std::int64_t>& kept) {
    if (rules.time != KeptTime::LastWriteTime) return true;
    if (rules.expected != nullptr) {
        kept = rules.expected->lastWrite;
        return true;
    }
    if (const std::optional<FileIdentity> now = IdentityOf(path)) {
        kept = now->lastWrite;
        return true;
    }
    return !Stands(path);
}

}  // namespace

SaveOutcome ReplaceWithPieces(const std::string& path, FileReader* source, const PieceList& pieces,
                              const ReplaceRules& rules) {
    // Whatever call replaces it, the replay keeps the attributes it has now.
    const DWORD attributes = win::GetAttributes(path.c_str());
    std::optional<std::int64_t> keptTime;
    if (!TimeToKeep(path, rules, keptTime)) return SaveOutcome::Failed;
    std::vector<std::uint8_t> chunk(kCopyChunk);
    // The temporary file lies in the replay's own folder, so the replace stays on one volume.
    SaveTemp temp(path);
    if (temp.file() == INVALID_HANDLE_VALUE) return temp.tooLong() ? SaveOutcome::PathTooLong : SaveOutcome::Failed;
    auto write = [&](const std::uint8_t* data, std::size_t size) { return WriteAll(temp.file(), data, size); };
    bool ok = WritePieces(write, source, pieces, chunk.data());
    // Set through the handle after the last write, so that no write of this save moves it again.
    if (ok && keptTime) {
        const FILETIME time = FileTimeOf(*keptTime);
        ok = SetFileTime(temp.file(), nullptr, nullptr, &time) != 0;
    }
    ok = ok && FlushFileBuffers(temp.file()) != 0;
    temp.Close();
    if (source) source->Close();
    if (!ok) return SaveOutcome::Failed;
    return PutInPlace(path, temp, rules.expected, attributes);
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
