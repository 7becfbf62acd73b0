// The one step of a save on Windows that puts the new file in the replay's place, and the way
// back when it fails halfway.
#include "platform/win32/replace_win32.h"

#include "platform/file_pieces.h"
#include "platform/win32/win_calls.h"

namespace pellan::platform {

namespace {

// How long a replace waits for another program to let go of the replay.
constexpr DWORD kBusyRetryMilliseconds = 1000;
constexpr DWORD kBusyRetryStep = 50;

// Failures that come from another program holding the replay.
bool HeldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

// Whether another program holds the replay so that it cannot be replaced now: it has it open
// without delete sharing. Asked before the replace rather than by failing replaces, which on
// some systems leave files of their own behind.
bool HeldNow(const std::string& path) {
    HANDLE file = win::Create(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              OPEN_EXISTING, 0);
    if (file == INVALID_HANDLE_VALUE) return HeldByAnother(GetLastError());
    CloseHandle(file);
    return false;
}

bool WaitUntilFree(const std::string& path) {
    for (DWORD waited = 0; HeldNow(path); waited += kBusyRetryStep) {
        if (waited >= kBusyRetryMilliseconds) return false;
        Sleep(kBusyRetryStep);
    }
    return true;
}

// After a failed ReplaceFileA the replaced file may stand under the backup name: documented for
// ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, and some systems do it for ERROR_UNABLE_TO_MOVE_REPLACEMENT
// too although a backup name was given. So whatever the error, an empty name with a backup
// beside it gets the backup back. The move never replaces a file: one that appeared under the
// name meanwhile stays.
void PutBackReplaced(const std::string& path, const std::string& backup) {
    if (Stands(path) || !Stands(backup)) return;
    win::Move(backup.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
}

// The replay's attributes back on the new file where the replace changed them. The replay is
// saved whatever this gives: answering a failure would tell the user that the old bytes are
// still there, and a save repeated on that word would find them gone. A replay that lost its
// read-only or hidden attribute shows it in any folder view.
void KeepAttributes(const std::string& path, DWORD attributes) {
    if (attributes != INVALID_FILE_ATTRIBUTES && win::GetAttributes(path.c_str()) != attributes)
        win::SetAttributes(path.c_str(), attributes);
}

// MoveTempIntoPlace with the replay's attributes as the save learnt them before it began: the
// name may stand empty by now.
bool MoveTempWithAttributes(const std::string& temp, const std::string& path, DWORD attributes) {
    // The moved file keeps its own attributes, and the temporary file is hidden: it takes the
    // replay's attributes first (but read-only, which would keep a failed move's leftover from
    // being deleted), and read-only follows once it is the replay (see KeepAttributes for why a
    // failure of that is still a saved replay).
    const DWORD wanted = attributes == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL : attributes;
    const DWORD writable = wanted & ~DWORD(FILE_ATTRIBUTE_READONLY);
    if (!win::SetAttributes(temp.c_str(), writable ? writable : FILE_ATTRIBUTE_NORMAL)) return false;
    if (!win::Move(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        win::SetAttributes(temp.c_str(), FILE_ATTRIBUTE_HIDDEN);
        return false;
    }
    if (wanted != writable) win::SetAttributes(path.c_str(), wanted);
    return true;
}

}  // namespace

bool MoveTempIntoPlace(const std::string& temp, const std::string& path) {
    return MoveTempWithAttributes(temp, path, win::GetAttributes(path.c_str()));
}

SaveOutcome PutInPlace(const std::string& path, SaveTemp& temp, const FileIdentity* expected, DWORD attributes) {
    if (!WaitUntilFree(path)) return SaveOutcome::Failed;
    // The last look before the replace: another file renamed into place, or the replay written
    // by another program, since the edit read it, keeps every byte.
    if (expected != nullptr && IdentityOf(path) != *expected) return SaveOutcome::ChangedMeanwhile;
    const std::string& backup = temp.backupPath();
    // With a backup name no failure of ReplaceFileA removes the replaced file: it keeps its name
    // or stands under the backup name (without one, ERROR_UNABLE_TO_MOVE_REPLACEMENT leaves the
    // name empty).
    if (win::Replace(path.c_str(), temp.path().c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS)) {
        temp.Keep();
        RemoveLeftover(backup);
        KeepAttributes(path, attributes);
        return SaveOutcome::Saved;
    }
    PutBackReplaced(path, backup);
    if (MoveTempWithAttributes(temp.path(), path, attributes)) {
        temp.Keep();
        // The old replay, if it still stands under the backup name, is replaced now.
        RemoveLeftover(backup);
        return SaveOutcome::Saved;
    }
    const bool replayWasThere = expected != nullptr || attributes != INVALID_FILE_ATTRIBUTES;
    if (replayWasThere && !Stands(path)) {
        // Nothing could be put under the name: the old replay under the backup name and the new
        // bytes in the temporary file are all that is left of it, and both stay.
        temp.Keep();
        return SaveOutcome::Failed;
    }
    if (Stands(backup)) RemoveLeftover(backup);  // a copy some systems leave although the old replay stands
    return SaveOutcome::Failed;
}

}  // namespace pellan::platform
