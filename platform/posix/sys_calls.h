#pragma once
// The system calls of the file code, each through one function. The unit tests link their own
// definitions of these functions in place of sys_calls.cpp (tests/support/sys_call_faults.cpp),
// which can make any one of them fail, to see that a save keeps its promises whichever it is.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace pellan::platform::sys {

int Open(const char* path, int flags, mode_t mode = 0);
int Close(int fd);
int Fstat(int fd, struct stat* st);
int Stat(const char* path, struct stat* st);
int Lstat(const char* path, struct stat* st);
// fcntl with an integer argument (or none).
int Fcntl(int fd, int command, int argument = 0);
ssize_t Pread(int fd, void* buffer, std::size_t count, off_t offset);
ssize_t Write(int fd, const void* buffer, std::size_t count);
int Fsync(int fd);
int Fchmod(int fd, mode_t mode);
int Fchown(int fd, uid_t owner, gid_t group);
int Mkstemp(char* nameTemplate);
int Linkat(int oldDir, const char* oldPath, int newDir, const char* newPath, int flags);
int Rename(const char* from, const char* to);
// rename that fails with EEXIST instead of replacing a file at to (renameat2 RENAME_NOREPLACE).
int RenameNoReplace(const char* from, const char* to);
// renameat2 RENAME_EXCHANGE: from and to swap names in one step; both must exist.
int RenameExchange(const char* from, const char* to);
int Unlink(const char* path);
// futimens: the access and modification times of an open file.
int Futimens(int fd, const struct timespec times[2]);
// realpath into a caller's buffer of PATH_MAX bytes.
char* Realpath(const char* path, char* resolved);

}  // namespace pellan::platform::sys
