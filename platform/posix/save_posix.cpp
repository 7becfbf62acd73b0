// Saving files on Linux: the one safe replace that every save goes through, and the test that a
// file may be written. Every system call goes through sys_calls.h.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "platform/file_pieces.h"
#include "platform/files.h"
#include "platform/posix/file_identity_posix.h"
#include "platform/posix/sys_calls.h"
#include "platform/save_temp_name.h"
#include "util/system_path.h"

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

// How a failed step of the save ends: a path the system refuses for its length is told apart,
// because the user can do something about it.
SaveOutcome FailureOf(int error) { return error == ENAMETOOLONG ? SaveOutcome::PathTooLong : SaveOutcome::Failed; }

// The temporary file of one save: unnamed (O_TMPFILE) where the filesystem offers it, so that a
// killed save leaves nothing behind; otherwise, or once linked, named by SaveTempName
// (".pellan-" and six letters or digits). A step that fails leaves errno as it failed.
class SaveTemp {
public:
    explicit SaveTemp(std::string folder) : folder_(std::move(folder)) {}
    ~SaveTemp() {
        if (fd_ >= 0) sys::Close(fd_);
        if (!name_.empty()) sys::Unlink(name_.c_str());
    }

    bool Create() {
        fd_ = sys::Open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) return true;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) return false;
        std::string name = SystemPathInFolder(folder_, std::string(kSaveTempPrefix) + "XXXXXX");
        fd_ = sys::Mkstemp(name.data());
        if (fd_ < 0) return false;
        name_ = std::move(name);
        return true;
    }
    int fd() const { return fd_; }

    // Gives the unnamed file its name (a named one has it already) and closes it.
    bool Finish() {
        if (sys::Fstat(fd_, &written_) != 0) return false;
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

    // Puts the finished file under target, which must still be the expected file. The check is
    // made just before, and the two then swap names in one step, after which the file that came
    // out from under the name is checked again: one that took the name at the last moment goes
    // back under it, so an edit of one replay never replaces another.
    SaveOutcome PlaceOver(const std::string& target, const FileIdentity& expected) {
        if (!NamesFile(target, expected)) return SaveOutcome::ChangedMeanwhile;
        if (sys::RenameExchange(name_.c_str(), target.c_str()) != 0) {
            // A file system that cannot swap names gets the check just made and a plain rename.
            if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return SaveOutcome::Failed;
            return RenameTo(target) ? SaveOutcome::Saved : SaveOutcome::Failed;
        }
        if (NamesFile(name_, expected)) {
            // The old replay, now under the temporary name. A failed unlink leaves a hidden
            // copy of it, never a missing replay.
            sys::Unlink(name_.c_str());
            name_.clear();
            return SaveOutcome::Saved;
        }
        PutBack(target);
        return SaveOutcome::ChangedMeanwhile;
    }

private:
    // Whether name names the expected file, unchanged.
    static bool NamesFile(const std::string& name, const FileIdentity& expected) {
        struct stat st;
        return sys::Lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && IdentityFrom(st) == expected;
    }

    // Another file came out from under target: it goes back under the name, and the new file
    // back under its own, to be removed. Where neither step works, the other file keeps the
    // hidden name: it is not removed.
    void PutBack(const std::string& target) {
        if (sys::RenameExchange(name_.c_str(), target.c_str()) == 0) {
            struct stat st;
            // Only the file this save wrote is removed: a third that took the name meanwhile stays.
            if (sys::Lstat(name_.c_str(), &st) != 0 || st.st_dev != written_.st_dev || st.st_ino != written_.st_ino)
                name_.clear();
            return;
        }
        if (sys::Rename(name_.c_str(), target.c_str()) == 0) {
            name_.clear();  // the other file replaced the new one under the name
            return;
        }
        name_.clear();
    }

    bool LinkUnnamed() {
        std::mt19937 random(std::random_device{}());
        const std::string procPath = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 16; ++attempt) {
            std::string name = SystemPathInFolder(folder_, SaveTempName(random() % kSixDigits, 6));
            if (sys::Linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = std::move(name);  // no allocation: the link must not be lost
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    static constexpr std::uint32_t kSixDigits = 36u * 36 * 36 * 36 * 36 * 36;
    std::string folder_;
    std::string name_;
    int fd_ = -1;
    struct stat written_ {};  // the file this save wrote, once finished
};

// The new file gets the replay's owner, group and mode before it takes the replay's name;
// where that is not allowed the save fails rather than change who may read the replay.
bool KeepOwnerAndMode(int fd, const struct stat& st) {
    return sys::Fchown(fd, st.st_uid, st.st_gid) == 0 && sys::Fchmod(fd, st.st_mode & 07777) == 0;
}

// The new file takes the last-write time of the file it replaces; its access time is its own.
bool KeepLastWrite(int fd, const struct stat& st) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    return sys::Futimens(fd, times) == 0;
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

}  // namespace

SaveOutcome ReplaceWithPieces(const std::string& path, FileReader* source, const PieceList& pieces,
                              const ReplaceRules& rules) {
    std::string target;
    struct stat st;
    bool exists = false;
    if (!ResolveTarget(path, target, st, exists)) return SaveOutcome::Failed;
    if (rules.expected && (!exists || IdentityFrom(st) != *rules.expected)) return SaveOutcome::ChangedMeanwhile;
    // The temporary file lies in the replay's own folder, so the rename cannot cross devices.
    // The path is split as the system splits it: a backslash is part of a name here.
    std::string folder = SystemDirectoryPart(target);
    if (folder.empty()) folder = ".";
    std::vector<std::uint8_t> chunk(kCopyChunk);
    SaveTemp temp(folder);
    if (!temp.Create()) return FailureOf(errno);
    auto write = [&](const std::uint8_t* data, std::size_t size) { return WriteAll(temp.fd(), data, size); };
    const bool keepTime = exists && rules.time == KeptTime::LastWriteTime;
    bool ok = (!exists || KeepOwnerAndMode(temp.fd(), st)) && WritePieces(write, source, pieces, chunk.data()) &&
              (!keepTime || KeepLastWrite(temp.fd(), st)) && sys::Fsync(temp.fd()) == 0;
    if (source) source->Close();
    if (!ok) return SaveOutcome::Failed;
    if (!temp.Finish()) return FailureOf(errno);
    const SaveOutcome placed =
        rules.expected ? temp.PlaceOver(target, *rules.expected) : (temp.RenameTo(target) ? SaveOutcome::Saved : SaveOutcome::Failed);
    if (placed == SaveOutcome::Saved) FlushFolder(folder);
    return placed;
}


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


}  // namespace pellan::platform
