#pragma once
// The temporary file of one save on Windows and the backup name that its replace gives
// ReplaceFileA. Private to platform/win32 (save_win32.cpp, replace_win32.cpp).
#include <windows.h>

#include <string>

namespace pellan::platform {

// Removes a leftover of a save (a temporary file, a backup), clearing the read-only attribute
// that it may have taken from the replay first: such a file could not be deleted otherwise.
void RemoveLeftover(const std::string& path);

// Whether a file or folder stands under path now. A name that cannot be asked about counts
// as empty, so that whoever asks keeps every file that may be the replay's only copy.
bool Stands(const std::string& path);

// Whether a call on path that failed with error was refused for the path's length: the error
// says so, or the path is MAX_PATH UTF-16 units or more once turned from the system's code
// page. Asked only after a failure: a host whose process may take longer paths meets none.
bool TooLongForAnsiCalls(const std::string& path, DWORD error);

// A new hidden file beside the replay, ".pellan-<four letters or digits>.tmp", removed again
// unless it took the replay's place or must be kept. The name is short, so that a replay whose
// path is near MAX_PATH can still be saved. Its backup name differs only in the ending
// (".bak"): as short as the temporary name, which the folder has just accepted, and one that a
// user and tvphost know for a save's leftover; both were free when it was made.
class SaveTemp {
public:
    explicit SaveTemp(const std::string& replayPath);
    ~SaveTemp();
    SaveTemp(const SaveTemp&) = delete;
    SaveTemp& operator=(const SaveTemp&) = delete;

    HANDLE file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& backupPath() const { return backup_; }
    // The file could not be made because its path is too long for the ANSI calls.
    bool tooLong() const { return tooLong_; }
    void Close();
    // It is the replay now, or it holds the only copy of the new bytes while the replay's name
    // stands empty: it is not removed.
    void Keep() { keep_ = true; }

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::string path_;
    std::string backup_;
    bool keep_ = false;
    bool tooLong_ = false;
};

}  // namespace pellan::platform
