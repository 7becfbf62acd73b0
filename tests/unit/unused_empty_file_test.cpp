// platform::DeleteUnusedEmptyFile on Linux: which files it deletes, which it keeps, and that
// taking a lease on a file never lets a signal reach the process when another process then
// opens the file.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/sys_call_faults.h"
#include "tests/support/other_process.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/test_support.h"

namespace pellan {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Last-write times relative to now: well past the quiet time, and within it.
constexpr int kLongAgo = -3600;
constexpr int kJustNow = -2;
constexpr int kInAnHour = 3600;

// Sets the last-write (and access) time of path itself, not of a link's target.
void SetLastWrite(const std::string& path, int secondsFromNow) {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) + secondsFromNow;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path << ": " << std::strerror(errno);
}

std::string EmptyFile(const TempDir& dir, std::string_view name, int lastWrite) {
    std::string path = dir.Write(name, {});
    SetLastWrite(path, lastWrite);
    return path;
}

// Identity of what a name names now (itself, not a link's target); none when nothing.
std::optional<ino_t> NodeAt(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? std::optional<ino_t>(st.st_ino) : std::nullopt;
}

TEST(DeleteUnusedEmptyFile, DeletesOnlyAnEmptyFileUnwrittenForAWhile) {
    TempDir dir;
    struct Case {
        const char* what;
        std::size_t bytes;
        int lastWrite;
        bool deleted;
    };
    const Case cases[] = {
        {"empty, last written an hour ago", 0, kLongAgo, true},
        {"empty, just written", 0, kJustNow, false},
        {"empty, last written in the future (a clock set wrong)", 0, kInAnHour, false},
        {"one byte, last written an hour ago", 1, kLongAgo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir.Write("replay.rep", Bytes(c.bytes, 'x'));
        SetLastWrite(path, c.lastWrite);
        EXPECT_EQ(platform::DeleteUnusedEmptyFile(path), c.deleted);
        EXPECT_EQ(fs::exists(path), !c.deleted);
        fs::remove(path);
    }
    // A file created a moment ago keeps the time of its creation.
    std::string fresh = dir.Write("fresh.rep", {});
    EXPECT_FALSE(platform::DeleteUnusedEmptyFile(fresh));
    EXPECT_TRUE(fs::exists(fresh));
}

// Anything but a plain file is kept, whatever its name, age or target.
TEST(DeleteUnusedEmptyFile, KeepsWhatIsNoPlainFile) {
    TempDir dir;
    std::string target = EmptyFile(dir, "target.rep", kLongAgo);
    std::vector<testing::NonRegularFile> kept = {{"a link to an old empty file", dir.File("link.rep")},
                                              {"a folder", dir.File("folder.rep")}};
    ASSERT_EQ(::symlink(target.c_str(), kept[0].path.c_str()), 0);
    fs::create_directory(kept[1].path);
    testing::NonRegularFiles nonRegular(dir.Path() / "non_regular", "replay.rep");
    kept.insert(kept.end(), nonRegular.All().begin(), nonRegular.All().end());
    for (const testing::NonRegularFile& file : kept) {
        SCOPED_TRACE(file.what);
        SetLastWrite(file.path, kLongAgo);
        std::optional<ino_t> before = NodeAt(file.path);
        ASSERT_TRUE(before);
        EXPECT_FALSE(platform::DeleteUnusedEmptyFile(file.path));
        EXPECT_EQ(NodeAt(file.path), before);
    }
    EXPECT_TRUE(NodeAt(target)) << "the link's target";
}

// A file that any other descriptor holds open is kept: one of another process, for writing or
// for reading, or another one of this process.
TEST(DeleteUnusedEmptyFile, KeepsAFileThatIsOpen) {
    TempDir dir;
    for (int flags : {O_WRONLY, O_RDONLY}) {
        SCOPED_TRACE(flags == O_WRONLY ? "another process writing" : "another process reading");
        std::string path = EmptyFile(dir, "replay.rep", kLongAgo);
        {
            testing::HeldOpenByChild holder(path, flags);
            ASSERT_TRUE(holder.Ready());
            EXPECT_FALSE(platform::DeleteUnusedEmptyFile(path));
            EXPECT_TRUE(fs::exists(path));
        }
        // Once the other process has let go, the file goes.
        EXPECT_TRUE(platform::DeleteUnusedEmptyFile(path));
        EXPECT_FALSE(fs::exists(path));
    }
    std::string path = EmptyFile(dir, "replay.rep", kLongAgo);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(platform::DeleteUnusedEmptyFile(path)) << "this process has it open";
    ::close(fd);
    EXPECT_TRUE(fs::exists(path));
}

// A process that may not take a lease on the file (it is not the file's owner) keeps it,
// though it could delete it.
TEST(DeleteUnusedEmptyFile, KeepsAFileWhoseLeaseIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a check as another user";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    std::string path = EmptyFile(dir, "replay.rep", kLongAgo);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    testing::ChildEnd end = testing::RunInChild(
        [&] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 10;
            if (::access(dir.path().c_str(), W_OK) != 0) return 11;  // it could remove the file
            return platform::DeleteUnusedEmptyFile(path) ? 1 : 0;
        },
        5000);
    EXPECT_EQ(end.kind, testing::ChildEnd::Exited) << testing::Describe(end);
    EXPECT_EQ(end.code, 0) << "1: deleted; 10, 11: the check could not be set up";
    EXPECT_TRUE(fs::exists(path));
}

// ---------------------------------------------------------------------------------------------
// What happens while the lease is held. The fault hook of the system calls runs test code at the
// one fstat, which comes after the lease is taken and before the unlink.

struct WhileLeased {
    std::function<void()> act;
    bool reached = false;
};
WhileLeased* gWhileLeased = nullptr;

bool AtCall(const char* call) {
    if (gWhileLeased && std::strcmp(call, "fstat") == 0 && !gWhileLeased->reached) {
        gWhileLeased->reached = true;
        gWhileLeased->act();
    }
    return false;
}

bool DeleteWhileLeased(const std::string& path, WhileLeased& step) {
    gWhileLeased = &step;
    testing::SetSysCallFaultHook(AtCall);
    bool deleted = platform::DeleteUnusedEmptyFile(path);
    testing::SetSysCallFaultHook(nullptr);
    gWhileLeased = nullptr;
    return deleted;
}

// The descriptor of this process open on path, or -1.
int OwnDescriptorOf(const std::string& path) {
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error) == path) return std::stoi(entry.path().filename().string());
    }
    return -1;
}

volatile sig_atomic_t gSignalsSeen = 0;
void CountSignal(int) { gSignalsSeen = gSignalsSeen + 1; }

// Handlers of the host process for some signals, counting; the old ones come back at the end.
class HostHandlers {
public:
    explicit HostHandlers(std::vector<int> signals) : signals_(std::move(signals)) {
        gSignalsSeen = 0;
        for (int s : signals_) {
            struct sigaction action {};
            action.sa_handler = CountSignal;
            struct sigaction old {};
            ::sigaction(s, &action, &old);
            old_.push_back(old);
        }
    }
    ~HostHandlers() {
        for (std::size_t i = 0; i < signals_.size(); ++i) ::sigaction(signals_[i], &old_[i], nullptr);
    }

private:
    std::vector<int> signals_;
    std::vector<struct sigaction> old_;
};

// Another process opens the file while the lease is held (without waiting, so that the test
// need not wait for the lease either): its open is refused, the lease is broken, and the file
// is kept. The kernel signals a broken lease's owner, with SIGIO unless another signal was
// chosen; the process must see nothing, whichever signals the host handles: the descriptor has
// no owner while the lease is held, and its signal is one that the process ignores. Where the
// host handles every such signal, no lease is taken and the file is kept.
TEST(DeleteUnusedEmptyFile, AnOpenWhileTheLeaseIsHeldReachesNoHandlerAndKeepsTheFile) {
    TempDir dir;
    struct Case {
        const char* what;
        std::vector<int> handled;
        int leaseSignal;  // 0: no lease may be taken
    };
    const Case cases[] = {
        {"the host handles SIGIO", {SIGIO}, SIGURG},
        {"the host handles SIGIO and SIGURG", {SIGIO, SIGURG}, SIGWINCH},
        {"the host handles SIGIO and SIGWINCH", {SIGIO, SIGWINCH}, SIGURG},
        {"the host handles SIGIO, SIGURG and SIGWINCH", {SIGIO, SIGURG, SIGWINCH}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = EmptyFile(dir, "replay.rep", kLongAgo);
        HostHandlers handlers(c.handled);
        int owner = -1, signal = -1, lease = -1;
        testing::ChildEnd opener;
        WhileLeased step{[&] {
            int fd = OwnDescriptorOf(path);
            owner = ::fcntl(fd, F_GETOWN);
            signal = ::fcntl(fd, F_GETSIG);
            lease = ::fcntl(fd, F_GETLEASE);
            opener = testing::RunInChild(
                [&] {
                    int other = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                    return other < 0 && errno == EWOULDBLOCK ? 0 : 1;
                },
                5000);
        }};
        EXPECT_FALSE(DeleteWhileLeased(path, step));
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(step.reached, c.leaseSignal != 0);
        if (step.reached) {
            EXPECT_EQ(lease, F_WRLCK);
            EXPECT_EQ(owner, 0) << "a broken lease would signal this process";
            EXPECT_EQ(signal, c.leaseSignal);
            EXPECT_EQ(opener.kind, testing::ChildEnd::Exited) << testing::Describe(opener);
            EXPECT_EQ(opener.code, 0) << "the other open was not held off by the lease";
        }
        EXPECT_EQ(gSignalsSeen, 0);
        fs::remove(path);
    }
}

// The name is given to another file while the lease is held: that file is not deleted.
TEST(DeleteUnusedEmptyFile, KeepsTheFileThatTookTheNameMeanwhile) {
    TempDir dir;
    std::string path = EmptyFile(dir, "replay.rep", kLongAgo);
    std::string other = EmptyFile(dir, "other.rep", kLongAgo);
    std::optional<ino_t> otherNode = NodeAt(other);
    WhileLeased step{[&] { ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0); }};
    EXPECT_FALSE(DeleteWhileLeased(path, step));
    EXPECT_TRUE(step.reached);
    EXPECT_EQ(NodeAt(path), otherNode);
}

}  // namespace
}  // namespace pellan
