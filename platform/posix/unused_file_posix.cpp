// Deleting unused empty replays on Linux, under a write lease so that a file another program
// opens meanwhile is never lost. Every system call goes through sys_calls.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <random>
#include <string>

#include "platform/files.h"
#include "platform/posix/sys_calls.h"
#include "util/system_path.h"

namespace pellan::platform {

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

}  // namespace pellan::platform
