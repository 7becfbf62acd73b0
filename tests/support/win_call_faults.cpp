// Replaces platform/win32/win_calls.cpp in the Windows test program: the linker takes these
// definitions from the program's own objects and so never pulls the product's object out of the
// platform library. Every function makes its call unless the hook refuses it.
#include "tests/support/win_call_faults.h"

#include <utility>

#include "platform/win32/win_calls.h"

namespace pellan::testing {

namespace {
WinCallHook gHook;

WinCallAnswer Ask(const WinCall& call) { return gHook ? gHook(call) : WinCallAnswer{}; }

// The state a failed ReplaceFileA leaves, made with the real calls.
void LeaveReplaced(const WinCallAnswer& answer, const char* replaced, const char* replacement, const char* backup) {
    if (answer.replaced == ReplacedFile::Removed) {
        SetFileAttributesA(replaced, FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(replaced);
    } else if (answer.replaced == ReplacedFile::UnderBackupName && backup != nullptr) {
        const DWORD attributes = GetFileAttributesA(replaced);
        if (MoveFileExA(replaced, backup, MOVEFILE_REPLACE_EXISTING) && attributes != INVALID_FILE_ATTRIBUTES)
            SetFileAttributesA(replacement, attributes);
    }
}
}  // namespace

ReplacedFile DocumentedPlace(DWORD error, bool backupGiven) {
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT && !backupGiven) return ReplacedFile::Removed;
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) return ReplacedFile::UnderBackupName;
    return ReplacedFile::KeepsItsName;
}

ScopedWinCallHook::ScopedWinCallHook(WinCallHook hook) { gHook = std::move(hook); }
ScopedWinCallHook::~ScopedWinCallHook() { gHook = nullptr; }

}  // namespace pellan::testing

namespace pellan::platform::win {

using testing::Ask;
using testing::WinCall;
using testing::WinCallAnswer;

HANDLE Create(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    if (const WinCallAnswer answer = Ask(WinCall{"CreateFile", path}); answer.error != 0) {
        SetLastError(answer.error);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileA(path, access, share, nullptr, disposition, flags, nullptr);
}
BOOL Replace(const char* replaced, const char* replacement, const char* backup, DWORD flags) {
    if (WinCallAnswer answer = Ask(WinCall{"ReplaceFile", replaced, replacement, backup}); answer.error != 0) {
        // Without a backup name the documented state of the error holds whatever the test chose.
        if (backup == nullptr) answer.replaced = testing::DocumentedPlace(answer.error, false);
        testing::LeaveReplaced(answer, replaced, replacement, backup);
        SetLastError(answer.error);
        return FALSE;
    }
    return ReplaceFileA(replaced, replacement, backup, flags, nullptr, nullptr);
}
BOOL Move(const char* from, const char* to, DWORD flags) {
    if (const WinCallAnswer answer = Ask(WinCall{"MoveFileEx", from, to}); answer.error != 0) {
        SetLastError(answer.error);
        return FALSE;
    }
    return MoveFileExA(from, to, flags);
}
BOOL SetAttributes(const char* path, DWORD attributes) {
    if (const WinCallAnswer answer = Ask(WinCall{"SetFileAttributes", path}); answer.error != 0) {
        SetLastError(answer.error);
        return FALSE;
    }
    return SetFileAttributesA(path, attributes);
}
DWORD GetAttributes(const char* path) {
    if (const WinCallAnswer answer = Ask(WinCall{"GetFileAttributes", path}); answer.error != 0) {
        SetLastError(answer.error);
        return INVALID_FILE_ATTRIBUTES;
    }
    return GetFileAttributesA(path);
}
BOOL Delete(const char* path) {
    if (const WinCallAnswer answer = Ask(WinCall{"DeleteFile", path}); answer.error != 0) {
        SetLastError(answer.error);
        return FALSE;
    }
    return DeleteFileA(path);
}

}  // namespace pellan::platform::win
