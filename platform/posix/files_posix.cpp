// Reading files on Linux: one open of a regular file, read by offset, and the identity of the
// file a name stands for. Every system call goes through sys_calls.h.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/file_handle.h"
#include "platform/files.h"
#include "platform/posix/file_identity_posix.h"
#include "platform/posix/sys_calls.h"

namespace pellan::platform {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st;
    if (sys::Stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return IdentityFrom(st);
}

namespace file_handle {

namespace {

// Opens path for reading when it names a regular file (also through a symbolic link), with
// what the open learnt of it in st; -1 for anything else. O_NONBLOCK keeps the open of a FIFO
// from waiting for a writer; a regular file reads as without it, except that one on which
// another program holds a lease is refused at once instead of waited for. A pipe, socket or
// device is closed again before anything is read from it.
int OpenRegularFile(const char* path, struct stat& st) {
    int fd = sys::Open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (sys::Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        sys::Close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::intptr_t OpenForReading(const char* path, OpenedFile& opened) {
    struct stat st;
    int fd = OpenRegularFile(path, st);
    if (fd < 0 || st.st_size < 0) {
        if (fd >= 0) sys::Close(fd);
        return kNoHandle;
    }
    opened.size = std::uint64_t(st.st_size);
    opened.identity = IdentityFrom(st);
    opened.lastWriteStamp = std::int64_t(st.st_mtime);
    return fd;
}

std::optional<CalendarDate> CalendarDateOf(std::int64_t lastWriteStamp) {
    const time_t seconds = time_t(lastWriteStamp);
    struct tm utc;
    if (::gmtime_r(&seconds, &utc) == nullptr) return std::nullopt;
    return CalendarDate{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

void Close(std::intptr_t handle) { sys::Close(int(handle)); }

std::int64_t ReadSome(std::intptr_t handle, std::uint64_t offset, void* out, std::uint32_t count) {
    for (;;) {
        ssize_t n = sys::Pread(int(handle), out, count, off_t(offset));
        if (n >= 0) return n;
        if (errno != EINTR) return -1;
    }
}

}  // namespace file_handle

}  // namespace pellan::platform
