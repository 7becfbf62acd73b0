// Reading and replacing files on Linux. Every system call goes through sys_calls.h.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "platform/file_pieces.h"
#include "util/system_path.h"
#include "platform/files.h"
#include "platform/posix/sys_calls.h"
#include "platform/save_temp_name.h"

namespace pellan::platform {

namespace {

FileIdentity IdentityFrom(const struct stat& st) {
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
                        std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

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
            std::string name = folder_ + "/" + prefix_ + std::to_string(random() % 1000000000u);
            if (sys::Linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = std::move(name);  // no allocation: the link must not be lost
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
    SaveTemp temp(folder, SystemFileNamePart(target));
    if (!temp.Create()) return SaveOutcome::Failed;
    auto write = [&](const std::uint8_t* data, std::size_t size) { return WriteAll(temp.fd(), data, size); };
    const bool keepTime = exists && rules.time == KeptTime::LastWriteTime;
    bool ok = (!exists || KeepOwnerAndMode(temp.fd(), st)) && WritePieces(write, source, pieces, chunk.data()) &&
              (!keepTime || KeepLastWrite(temp.fd(), st)) && sys::Fsync(temp.fd()) == 0;
    if (source) source->Close();
    if (!ok || !temp.Finish()) return SaveOutcome::Failed;
    const SaveOutcome placed =
        rules.expected ? temp.PlaceOver(target, *rules.expected) : (temp.RenameTo(target) ? SaveOutcome::Saved : SaveOutcome::Failed);
    if (placed == SaveOutcome::Saved) FlushFolder(folder);
    return placed;
}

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
int OpenRegularFile(const std::string& path, struct stat& st) {
    int fd = sys::Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (sys::Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        sys::Close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::intptr_t OpenForReading(const std::string& path, OpenedFile& opened) {
    struct stat st;
    int fd = OpenRegularFile(path, st);
    if (fd < 0 || st.st_size < 0) {
        if (fd >= 0) sys::Close(fd);
        return kNoHandle;
    }
    opened.size = std::uint64_t(st.st_size);
    opened.identity = IdentityFrom(st);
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

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A regular file of length 0 whose last write lies kUnusedFileQuietSeconds or more in the
// past. Only the last-write time is asked: the status-change time cannot be set back, so a
// file copied with its times kept or aged by a test would look new for as long, and a program
// that has just created or is writing the file either holds it open (which the lease sees) or
// has given it a new last-write time.
bool EmptyAndQuiet(const struct stat& st) {
    struct timespec now;
    if (!S_ISREG(st.st_mode) || st.st_size != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
    return now.tv_sec - st.st_mtim.tv_sec >= kUnusedFileQuietSeconds;
}

// The signal a broken lease would raise before its owner is cleared: one that the system
// ignores by default and that the process does not handle, so that even then it is dropped
// unseen. 0 when the process handles both candidates: then no lease is taken.
int UnhandledIgnoredSignal() {
    for (int candidate : {SIGURG, SIGWINCH}) {
        struct sigaction action;
        if (::sigaction(candidate, nullptr, &action) == 0 && !(action.sa_flags & SA_SIGINFO) &&
            (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN))
            return candidate;
    }
    return 0;
}

// A write lease on fd, which the kernel grants only while no other descriptor of the file is
// open anywhere, and which makes any open of the file by another process wait (or fail, with
// O_NONBLOCK) until it is released. Taking it makes this process the one the kernel signals
// when an open breaks the lease, with SIGIO unless F_SETSIG chose another signal; SIGIO would
// end the host. So the signal is first set to one that is dropped unseen, and the owner is
// cleared right after the lease is granted, after which a break signals nobody.
bool TakeWriteLease(int fd) {
    const int signal = UnhandledIgnoredSignal();
    if (signal == 0 || sys::Fcntl(fd, F_SETSIG, signal) != 0) return false;
    if (sys::Fcntl(fd, F_SETLEASE, F_WRLCK) != 0) return false;
    if (sys::Fcntl(fd, F_SETOWN, 0) == 0) return true;
    sys::Fcntl(fd, F_SETLEASE, F_UNLCK);
    return false;
}

// The lease is still whole: no other process has tried to open the file since it was granted
// (a try leaves a break pending, and the lease then reads as what it is being broken to).
bool LeaseUnbroken(int fd) { return sys::Fcntl(fd, F_GETLEASE) == F_WRLCK; }

// An open descriptor that gives up its lease, if it holds one, and is closed at the end of its
// scope, also when an exception leaves it: a lease left behind would hold off every other open
// of the file until the kernel's break time ran out.
class LeasedDescriptor {
public:
    explicit LeasedDescriptor(int fd) : fd_(fd) {}
    ~LeasedDescriptor() {
        if (fd_ < 0) return;
        sys::Fcntl(fd_, F_SETLEASE, F_UNLCK);
        sys::Close(fd_);
    }
    LeasedDescriptor(const LeasedDescriptor&) = delete;
    LeasedDescriptor& operator=(const LeasedDescriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// How long a file moved aside waits before it is deleted: an open that had found the file under
// its old name just before the move reaches the lease within microseconds, and then shows as a
// broken lease. (The kernel shows no open before it reaches the lease, so one held up for longer
// than this between the two could still end on the deleted file.)
constexpr long kOpensUnderWayNs = 1000000;

// Moves the file at path aside to a new hidden name in the same folder, in one step that never
// replaces another file: an open of path that starts afterwards no longer finds it (and one
// that creates the file makes a new one). The new name, or empty when the move failed (also
// where the file system cannot rename without replacing: the file is then kept). Nothing is
// allocated once the file has moved.
std::string MoveAside(const std::string& path) {
    const std::string_view name = SystemFileNamePart(path);
    const std::string prefix = path.substr(0, path.size() - name.size()) + "." + std::string(name) + ".pellan-unused-";
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::minstd_rand random(std::uint32_t(now.tv_nsec) ^ std::uint32_t(::getpid()));
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string aside = prefix + std::to_string(random());
        if (sys::RenameNoReplace(path.c_str(), aside.c_str()) == 0) return aside;
        if (errno != EEXIST) return {};
    }
    return {};
}

// Deletes the file of fd, on which the lease is held and whose name is path, unless another
// program opens it meanwhile. The name is moved aside first; an open under way, which found the
// file before the move, reaches the lease in the pause that follows. A broken lease puts the
// file back under its name, for the opener to write; when a new file has taken the name
// meanwhile, the moved file stays under its hidden name, since either may be the one written.
bool DeleteLeasedFile(int fd, const struct stat& opened, const std::string& path) {
    const std::string aside = MoveAside(path);
    if (aside.empty()) return false;
    // The name could have named another file by the time of the move: that one goes back at
    // once, before a new file could take its name.
    struct stat moved;
    if (sys::Lstat(aside.c_str(), &moved) != 0 || !SameFile(moved, opened)) {
        sys::RenameNoReplace(aside.c_str(), path.c_str());
        return false;
    }
    const struct timespec pause = {0, kOpensUnderWayNs};
    ::nanosleep(&pause, nullptr);
    if (LeaseUnbroken(fd) && sys::Unlink(aside.c_str()) == 0) return true;
    sys::RenameNoReplace(aside.c_str(), path.c_str());
    return false;
}

}  // namespace

bool DeleteUnusedEmptyFile(const std::string& path) {
    // The name is looked at before anything is opened: a link, pipe, socket, device or folder
    // is never opened here, and a file with bytes or a recent write costs one lstat. A name
    // that is one of several links to the file is kept: a program may write the file through
    // another of them.
    struct stat named;
    if (sys::Lstat(path.c_str(), &named) != 0 || !EmptyAndQuiet(named) || named.st_nlink != 1) return false;
    LeasedDescriptor file(sys::Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0 || !TakeWriteLease(file.fd())) return false;
    // With the lease held nobody else has the file open or can open it unseen: what is checked
    // now stays true up to the move aside, provided the name still names this file.
    struct stat opened, again;
    return sys::Fstat(file.fd(), &opened) == 0 && SameFile(opened, named) && EmptyAndQuiet(opened) &&
           opened.st_nlink == 1 && sys::Lstat(path.c_str(), &again) == 0 && SameFile(again, opened) &&
           S_ISREG(again.st_mode) && again.st_size == 0 && LeaseUnbroken(file.fd()) &&
           DeleteLeasedFile(file.fd(), opened, path);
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
