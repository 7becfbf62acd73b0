#include "platform/posix/sys_calls.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace pellan::platform::sys {

namespace {

FaultHook gHook = nullptr;

bool Fails(const char* call) { return gHook != nullptr && gHook(call); }

}  // namespace

void SetFaultHook(FaultHook hook) { gHook = hook; }

int Open(const char* path, int flags, mode_t mode) {
    // An unnamed temporary file has a name of its own, so that a test can refuse it alone.
    const char* name = (flags & O_TMPFILE) == O_TMPFILE ? "open-unnamed" : "open";
    return Fails(name) ? -1 : ::open(path, flags, mode);
}
int Close(int fd) {
    if (Fails("close")) {
        ::close(fd);  // the descriptor is gone either way, as after a real failed close
        return -1;
    }
    return ::close(fd);
}
int Fstat(int fd, struct stat* st) { return Fails("fstat") ? -1 : ::fstat(fd, st); }
int Stat(const char* path, struct stat* st) { return Fails("stat") ? -1 : ::stat(path, st); }
int Lstat(const char* path, struct stat* st) { return Fails("lstat") ? -1 : ::lstat(path, st); }
int Fcntl(int fd, int command, int argument) { return Fails("fcntl") ? -1 : ::fcntl(fd, command, argument); }
ssize_t Pread(int fd, void* buffer, std::size_t count, off_t offset) {
    return Fails("pread") ? -1 : ::pread(fd, buffer, count, offset);
}
ssize_t Write(int fd, const void* buffer, std::size_t count) { return Fails("write") ? -1 : ::write(fd, buffer, count); }
int Fsync(int fd) { return Fails("fsync") ? -1 : ::fsync(fd); }
int Fchmod(int fd, mode_t mode) { return Fails("fchmod") ? -1 : ::fchmod(fd, mode); }
int Fchown(int fd, uid_t owner, gid_t group) { return Fails("fchown") ? -1 : ::fchown(fd, owner, group); }
int Mkstemp(char* nameTemplate) { return Fails("mkstemp") ? -1 : ::mkostemp(nameTemplate, O_CLOEXEC); }
int Linkat(int oldDir, const char* oldPath, int newDir, const char* newPath, int flags) {
    return Fails("linkat") ? -1 : ::linkat(oldDir, oldPath, newDir, newPath, flags);
}
int Rename(const char* from, const char* to) { return Fails("rename") ? -1 : ::rename(from, to); }
int RenameNoReplace(const char* from, const char* to) {
    return Fails("renameat2") ? -1 : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int Unlink(const char* path) { return Fails("unlink") ? -1 : ::unlink(path); }
char* Realpath(const char* path, char* resolved) { return Fails("realpath") ? nullptr : ::realpath(path, resolved); }

}  // namespace pellan::platform::sys
