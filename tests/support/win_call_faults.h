#pragma once
// The Windows test program's definitions of the save's calls by name
// (platform/win32/win_calls.h), linked in place of the product's: each asks a hook first, so
// that a test can make any one call fail with a chosen error, and a failed ReplaceFileA leaves
// the files where Windows documents it for that error.
#include <windows.h>

#include <functional>

namespace pellan::testing {

// One call as the hook sees it: "CreateFile", "ReplaceFile", "MoveFileEx", "SetFileAttributes",
// "GetFileAttributes" or "DeleteFile", and the paths it names in the call's order (ReplaceFile:
// replaced, replacement, backup; MoveFileEx: from, to); the others are null.
struct WinCall {
    const char* name;
    const char* path;
    const char* second = nullptr;
    const char* third = nullptr;
};

// Where a failed ReplaceFileA leaves the file it was to replace.
enum class ReplacedFile {
    KeepsItsName,
    Removed,          // gone (ERROR_UNABLE_TO_MOVE_REPLACEMENT without a backup name)
    UnderBackupName,  // renamed to the backup name (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
};

// Where Windows documents the replaced file after ReplaceFileA failed with error: the
// replacement keeps its own name in every case.
ReplacedFile DocumentedPlace(DWORD error, bool backupGiven);

// What the hook makes of a call: with error 0 the call is made; otherwise it fails with that
// last error, and a failed ReplaceFile first leaves the replaced file as `replaced` says (under
// the backup name, the replacement takes the replaced file's attributes, as documented), or,
// when the call names no backup, where DocumentedPlace puts it.
struct WinCallAnswer {
    DWORD error = 0;
    ReplacedFile replaced = ReplacedFile::KeepsItsName;
};

using WinCallHook = std::function<WinCallAnswer(const WinCall&)>;

// Sets the hook for its scope; without one every call is made.
class ScopedWinCallHook {
public:
    explicit ScopedWinCallHook(WinCallHook hook);
    ~ScopedWinCallHook();
    ScopedWinCallHook(const ScopedWinCallHook&) = delete;
    ScopedWinCallHook& operator=(const ScopedWinCallHook&) = delete;
};

}  // namespace pellan::testing
