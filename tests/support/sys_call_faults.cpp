// Replaces platform/posix/sys_calls.cpp in the unit tests: the linker takes these definitions
// from the test program's own objects and so never pulls the product's object out of the
// platform library. Every function makes its call unless the hook refuses it.
#include "tests/support/sys_call_faults.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/posix/sys_calls.h"

namespace pellan::testing {

namespace {
SysCallFaultHook gHook = nullptr;
SysCallPathWatch gWatch = nullptr;
}  // namespace

void SetSysCallFaultHook(SysCallFaultHook hook) { gHook = hook; }
void SetSysCallPathWatch(SysCallPathWatch watch) { gWatch = watch; }

namespace {
bool SysCallFails(const char* call) { return gHook != nullptr && gHook(call); }
void WatchPath(const char* call, const char* path) {
    if (gWatch != nullptr) gWatch(call, path);
}
}  // namespace

}  // namespace pellan::testing

namespace pellan::platform::sys {

using testing::SysCallFails;
using testing::WatchPath;

int Open(const char* path, int flags, mode_t mode) {
    // An unnamed temporary file has a name of its own, so that a test can refuse it alone.
    const char* name = (flags & O_TMPFILE) == O_TMPFILE ? "open-unnamed" : "open";
    WatchPath(name, path);
    return SysCallFails(name) ? -1 : ::open(path, flags, mode);
}
int Close(int fd) {
    if (SysCallFails("close")) {
        ::close(fd);  // the descriptor is gone either way, as after a real failed close
        return -1;
    }
    return ::close(fd);
}
int Fstat(int fd, struct stat* st) { return SysCallFails("fstat") ? -1 : ::fstat(fd, st); }
int Stat(const char* path, struct stat* st) { return SysCallFails("stat") ? -1 : ::stat(path, st); }
int Lstat(const char* path, struct stat* st) { return SysCallFails("lstat") ? -1 : ::lstat(path, st); }
int Fcntl(int fd, int command, int argument) { return SysCallFails("fcntl") ? -1 : ::fcntl(fd, command, argument); }
ssize_t Pread(int fd, void* buffer, std::size_t count, off_t offset) {
    return SysCallFails("pread") ? -1 : ::pread(fd, buffer, count, offset);
}
ssize_t Write(int fd, const void* buffer, std::size_t count) {
    return SysCallFails("write") ? -1 : ::write(fd, buffer, count);
}
int Fsync(int fd) { return SysCallFails("fsync") ? -1 : ::fsync(fd); }
int Fchmod(int fd, mode_t mode) { return SysCallFails("fchmod") ? -1 : ::fchmod(fd, mode); }
int Fchown(int fd, uid_t owner, gid_t group) { return SysCallFails("fchown") ? -1 : ::fchown(fd, owner, group); }
int Mkstemp(char* nameTemplate) {
    WatchPath("mkstemp", nameTemplate);
    return SysCallFails("mkstemp") ? -1 : ::mkostemp(nameTemplate, O_CLOEXEC);
}
int Linkat(int oldDir, const char* oldPath, int newDir, const char* newPath, int flags) {
    return SysCallFails("linkat") ? -1 : ::linkat(oldDir, oldPath, newDir, newPath, flags);
}
int Rename(const char* from, const char* to) { return SysCallFails("rename") ? -1 : ::rename(from, to); }
int RenameNoReplace(const char* from, const char* to) {
    return SysCallFails("renameat2") ? -1 : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int RenameExchange(const char* from, const char* to) {
    return SysCallFails("rename-exchange") ? -1 : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
}
int Unlink(const char* path) { return SysCallFails("unlink") ? -1 : ::unlink(path); }
int Futimens(int fd, const struct timespec times[2]) { return SysCallFails("futimens") ? -1 : ::futimens(fd, times); }
char* Realpath(const char* path, char* resolved) {
    return SysCallFails("realpath") ? nullptr : ::realpath(path, resolved);
}

}  // namespace pellan::platform::sys
