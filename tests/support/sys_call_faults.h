#pragma once
// The unit tests' definitions of the file code's system-call functions
// (platform/posix/sys_calls.h), linked in place of the product's: each asks a hook first, so
// that a test can make any one call fail.

namespace pellan::testing {

// Called before each system call with its name ("open-unnamed" for an open with O_TMPFILE,
// otherwise the call's own name); returning true makes the call fail with the errno the hook
// stored. Null (the default) lets every call through.
using SysCallFaultHook = bool (*)(const char* call);
void SetSysCallFaultHook(SysCallFaultHook hook);

// Called with the call's name and its path, before the hook, for every open (the folder of an
// unnamed temporary file) and every mkstemp (its name template). Null (the default) watches
// nothing.
using SysCallPathWatch = void (*)(const char* call, const char* path);
void SetSysCallPathWatch(SysCallPathWatch watch);

}  // namespace pellan::testing
