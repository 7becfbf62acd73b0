#pragma once
// The step that puts a save's finished temporary file in the replay's place on Windows.
// Private to platform/win32.
#include <windows.h>

#include <string>

#include "platform/files.h"
#include "platform/win32/save_temp_win32.h"

namespace pellan::platform {

// Replaces path with the closed temporary file, once no other program holds path and only
// while path still names `expected` (when given): ReplaceFileA with the temporary file's backup
// name, else MoveFileExA. Whatever fails, a file stands under path afterwards, the old replay or
// the new one, and Saved means the new one; path keeps `attributes` (INVALID_FILE_ATTRIBUTES:
// none known). The temporary file is kept only while no file stands under a path that named a
// file when the save began.
SaveOutcome PutInPlace(const std::string& path, SaveTemp& temp, const FileIdentity* expected, DWORD attributes);

}  // namespace pellan::platform
