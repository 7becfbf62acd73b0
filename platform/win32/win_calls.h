#pragma once
// The calls by name that a save makes on Windows, each through one function. The Windows test
// program links its own definitions of these functions in place of win_calls.cpp
// (tests/support/win_call_faults.cpp), which can make any one of them fail with a chosen error
// and leave the files as Windows documents for that error, to see that a save keeps its
// promises whichever it is. Each sets the last error as the system call does.
#include <windows.h>

namespace pellan::platform::win {

// CreateFileA without security attributes or template.
HANDLE Create(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD flags);
// ReplaceFileA without the reserved arguments; backup may be null.
BOOL Replace(const char* replaced, const char* replacement, const char* backup, DWORD flags);
BOOL Move(const char* from, const char* to, DWORD flags);
BOOL SetAttributes(const char* path, DWORD attributes);
DWORD GetAttributes(const char* path);
BOOL Delete(const char* path);

}  // namespace pellan::platform::win
