// Reading and replacing files on Linux. Every system call goes through sys_calls.h.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <string>

#include "platform/file_handle.h"
#include "platform/file_pieces.h"
#include "platform/native_path.h"
#include "platform/platform.h"
#include "platform/posix/sys_calls.h"
#include "platform/save_temp_name.h"

namespace pellan::platform {

namespace {

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = sys::Write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// The temporary file of one save: unnamed (O_TMPFILE) where the filesystem offers it, so that a
// killed save leaves nothing behind; otherwise, or once linked, named by SaveTempPrefix.
class SaveTemp {
public:
    SaveTemp(std::string folder, std::string_view replayName)
        : folder_(std::move(folder)), prefix_(SaveTempPrefix(replayName)) {}
    ~SaveTemp() {
        if (fd_ >= 0) sys::Close(fd_);
        if (!name_.empty()) sys::Unlink(name_.c_str());
    }

    bool Create() {
        fd_ = sys::Open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) return true;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) return false;
        std::string name = folder_ + "/" + prefix_ + "XXXXXX";
        fd_ = sys::Mkstemp(name.data());
        if (fd_ < 0) return false;
        name_ = name;
        return true;
    }
    int fd() const { return fd_; }

    // Gives the unnamed file its name (a named one has it already) and closes it.
    bool Finish() {
        if (name_.empty() && !LinkUnnamed()) return false;
        int fd = fd_;
        fd_ = -1;
        return sys::Close(fd) == 0;
    }
    // After the rename the name is the replay's: nothing is left to remove.
    bool RenameTo(const std::string& target) {
        if (sys::Rename(name_.c_str(), target.c_str()) != 0) return false;
        name_.clear();
        return true;
    }

private:
    bool LinkUnnamed() {
        std::mt19937 random(std::random_device{}());
        const std::string procPath = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 16; ++attempt) {
            std::string name = folder_ + "/" + prefix_ + std::to_string(random() % 1000000000u);
            if (sys::Linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    std::string folder_;
    std::string prefix_;
    std::string name_;
    int fd_ = -1;
};

// The new file gets the replay's owner, group and mode before it takes the replay's name;
// where that is not allowed the save fails rather than change who may read the replay.
bool KeepOwnerAndMode(int fd, const struct stat& st) {
    return sys::Fchown(fd, st.st_uid, st.st_gid) == 0 && sys::Fchmod(fd, st.st_mode & 07777) == 0;
}

// Makes the rename itself durable. The replay is already replaced when this runs, so a failure
// here cannot be undone and is not reported as a failed save.
void FlushFolder(const std::string& folder) {
    int fd = sys::Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    sys::Fsync(fd);
    sys::Close(fd);
}

// The file that a save replaces: the target of a symbolic link, so that the link keeps
// pointing at it. A missing file (a settings file written the first time) is created at path.
bool ResolveTarget(const std::string& path, std::string& target, struct stat& st, bool& exists) {
    char resolved[PATH_MAX];
    if (!sys::Realpath(path.c_str(), resolved)) {
        if (errno != ENOENT) return false;
        target = path;
        exists = false;
        return true;
    }
    target = resolved;
    exists = true;
    return sys::Stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReplaceWithPieces(const std::string& path, FileReader* source, std::span<const FilePiece> pieces) {
    std::string target;
    struct stat st;
    bool exists = false;
    if (!ResolveTarget(path, target, st, exists)) return false;
    // The temporary file lies in the replay's own folder, so the rename cannot cross devices.
    std::string folder = DirectoryPart(target);
    if (folder.empty()) folder = ".";
    SaveTemp temp(folder, FileNamePart(target));
    if (!temp.Create()) return false;
    auto write = [&](const std::uint8_t* data, std::size_t size) { return WriteAll(temp.fd(), data, size); };
    bool ok = (!exists || KeepOwnerAndMode(temp.fd(), st)) && WritePieces(write, source, pieces) &&
              sys::Fsync(temp.fd()) == 0;
    if (source) source->Close();
    if (!ok || !temp.Finish() || !temp.RenameTo(target)) return false;
    FlushFolder(folder);
    return true;
}

}  // namespace

namespace file_handle {

std::intptr_t OpenForReading(const std::string& path, OpenedFile& opened) {
    // O_NONBLOCK: the open of a pipe without a writer returns at once instead of waiting; a
    // regular file reads as it always does.
    int fd = sys::Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return kNoHandle;
    struct stat st;
    if (sys::Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        sys::Close(fd);
        return kNoHandle;
    }
    opened.size = std::uint64_t(st.st_size);
    struct tm utc;
    if (::gmtime_r(&st.st_mtime, &utc) != nullptr)
        opened.lastWriteUtc = CalendarDate{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
    return fd;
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

bool CanOpenForWriting(const std::string& path) {
    struct stat st;
    if (sys::Stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // A file without any write permission is read-only, as the Windows attribute is, also for
    // root, whom the kernel would let write it.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    int fd = sys::Open(path.c_str(), O_WRONLY | O_CLOEXEC);  // no O_TRUNC: nothing changes
    if (fd < 0) return false;
    sys::Close(fd);
    return true;
}

bool ReplaceFileContents(const std::string& path, ByteView bytes) {
    const FilePiece piece = FilePiece::Memory(bytes);
    return ReplaceWithPieces(path, nullptr, std::span<const FilePiece>(&piece, 1));
}

bool ReplaceFileContents(const std::string& path, FileReader& source, std::span<const FilePiece> pieces) {
    return ReplaceWithPieces(path, &source, pieces);
}

}  // namespace pellan::platform
