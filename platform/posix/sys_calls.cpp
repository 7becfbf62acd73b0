/*
 * Each wrapper passes its arguments straight to the matching system or C library call and returns
 * that call's result, with errno as the call left it, so the file code has one replaceable
 * function per call.
 */
#include "platform/posix/sys_calls.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace pellan::platform::sys {

// mode is read only when flags create a file, as with O_CREAT or O_TMPFILE.
int Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int Close(int fd) { return ::close(fd); }
int Fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int Stat(const char* path, struct stat* st) { return ::stat(path, st); }
int Lstat(const char* path, struct stat* st) { return ::lstat(path, st); }
int Fcntl(int fd, int command, int argument) { return ::fcntl(fd, command, argument); }
ssize_t Pread(int fd, void* buffer, std::size_t count, off_t offset) { return ::pread(fd, buffer, count, offset); }
ssize_t Write(int fd, const void* buffer, std::size_t count) { return ::write(fd, buffer, count); }
int Fsync(int fd) { return ::fsync(fd); }
int Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
// mkostemp fills the trailing XXXXXX of the template in place, so nameTemplate must be writable;
// O_CLOEXEC keeps the descriptor out of child processes.
int Mkstemp(char* nameTemplate) { return ::mkostemp(nameTemplate, O_CLOEXEC); }
int Linkat(int oldDir, const char* oldPath, int newDir, const char* newPath, int flags) {
    return ::linkat(oldDir, oldPath, newDir, newPath, flags);
}
int Rename(const char* from, const char* to) { return ::rename(from, to); }
int RenameNoReplace(const char* from, const char* to) {
    // Both paths are resolved against the current directory (AT_FDCWD).
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int RenameExchange(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
}
int Unlink(const char* path) { return ::unlink(path); }
int Futimens(int fd, const struct timespec times[2]) { return ::futimens(fd, times); }
char* Realpath(const char* path, char* resolved) { return ::realpath(path, resolved); }

}  // namespace pellan::platform::sys
