// The product's definitions of win_calls.h: each is the system call itself.
#include "platform/win32/win_calls.h"

namespace pellan::platform::win {

// CreateFileA gets null for the security attributes and the template handle, and the handle it
// returns comes back as is, which is INVALID_HANDLE_VALUE on failure.
HANDLE Create(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    return CreateFileA(path, access, share, nullptr, disposition, flags, nullptr);
}
// ReplaceFileA's two reserved arguments go as null, and a null backup keeps no copy of the
// replaced file.
BOOL Replace(const char* replaced, const char* replacement, const char* backup, DWORD flags) {
    return ReplaceFileA(replaced, replacement, backup, flags, nullptr, nullptr);
}
BOOL Move(const char* from, const char* to, DWORD flags) { return MoveFileExA(from, to, flags); }
BOOL SetAttributes(const char* path, DWORD attributes) { return SetFileAttributesA(path, attributes); }
DWORD GetAttributes(const char* path) { return GetFileAttributesA(path); }
BOOL Delete(const char* path) { return DeleteFileA(path); }

}  // namespace pellan::platform::win
