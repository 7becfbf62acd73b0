// platform::DeleteUnusedEmptyFile on Linux: which files it deletes, which it keeps (also a name
// that is one of several links), that taking a lease on a file never lets a signal reach the
// process when another process then opens the file, and that a process that opens and writes
// the file during the call never loses what it wrote.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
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
// What happens while the lease is held. The fault hook of the system calls runs test code at a
// chosen call: by default the one fstat, which comes after the lease is taken and before the
// file is moved aside; with after set, the first call of that name after the move (renameat2).

struct WhileLeased {
    std::function<void()> act;
    const char* at = "fstat";
    const char* after = nullptr;
    bool passed = false;  // the call named by after has run
    bool reached = false;
};
WhileLeased* gWhileLeased = nullptr;

bool AtCall(const char* call) {
    WhileLeased* step = gWhileLeased;
    if (!step || step->reached) return false;
    if (step->after && !step->passed) {
        step->passed = std::strcmp(call, step->after) == 0;
        return false;
    }
    if (std::strcmp(call, step->at) == 0) {
        step->reached = true;
        step->act();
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

// The name is given to another file while the lease is held, before the checks or just before
// the move aside: that file is not deleted, and stays under the name.
TEST(DeleteUnusedEmptyFile, KeepsTheFileThatTookTheNameMeanwhile) {
    for (const char* at : {"fstat", "renameat2"}) {
        SCOPED_TRACE(at);
        TempDir dir;
        std::string path = EmptyFile(dir, "replay.rep", kLongAgo);
        std::string other = EmptyFile(dir, "other.rep", kLongAgo);
        std::optional<ino_t> otherNode = NodeAt(other);
        WhileLeased step{[&] { ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0); }};
        step.at = at;
        EXPECT_FALSE(DeleteWhileLeased(path, step));
        EXPECT_TRUE(step.reached);
        EXPECT_EQ(NodeAt(path), otherNode);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"replay.rep"});
    }
}

// A name that is one of several links to the file is kept, whether the other link was there
// before the call or made while the lease is held: a game may write the file through it (here
// its slot.dat), and the replay's name must still show what it wrote. Once the other link is
// gone, the name alone is deleted as any other.
TEST(DeleteUnusedEmptyFile, KeepsANameThatIsOneOfSeveralLinks) {
    for (bool whileLeased : {false, true}) {
        SCOPED_TRACE(whileLeased ? "linked while the lease is held" : "linked before");
        TempDir dir;
        std::string replay = EmptyFile(dir, "replay001.rep", kLongAgo);
        std::string slot = dir.File("slot.dat");
        auto link = [&] { ASSERT_EQ(::link(replay.c_str(), slot.c_str()), 0) << std::strerror(errno); };
        if (whileLeased) {
            WhileLeased step{link};
            EXPECT_FALSE(DeleteWhileLeased(replay, step));
            EXPECT_TRUE(step.reached);
        } else {
            link();
            EXPECT_FALSE(platform::DeleteUnusedEmptyFile(replay));
        }
        ASSERT_TRUE(NodeAt(replay));
        EXPECT_EQ(NodeAt(replay), NodeAt(slot));
        testing::WriteFile(slot, std::string_view("saved game"));
        EXPECT_EQ(testing::ReadText(replay), "saved game");
        testing::WriteFile(slot, std::string_view());
        SetLastWrite(replay, kLongAgo);
        fs::remove(slot);
        EXPECT_TRUE(platform::DeleteUnusedEmptyFile(replay));
        EXPECT_EQ(dir.Names(), std::vector<std::string>{});
    }
}

// What another process does after the file has been moved aside under the lease, before it is
// deleted. An open of the moved file (by an opener that had found it under its old name) breaks
// the lease: the file goes back under its name, or, when a new file has taken the name
// meanwhile, stays beside it under its hidden name, since either may be written. A new file
// alone under the name (a game that created its replay anew) does not stop the deletion of the
// moved file, which nobody holds, and is kept.
TEST(DeleteUnusedEmptyFile, AfterTheMoveAsideKeepsWhatAnotherProcessMayWrite) {
    struct Case {
        const char* what;
        bool opensMoved;
        bool createsName;
        bool deleted;
    };
    const Case cases[] = {
        {"the moved file is opened", true, false, false},
        {"the moved file is opened and a new file takes the name", true, true, false},
        {"a new file takes the name", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string path = EmptyFile(dir, "replay.rep", kLongAgo);
        const std::optional<ino_t> node = NodeAt(path);
        std::string moved;
        testing::ChildEnd opener{testing::ChildEnd::Exited, 0};
        WhileLeased step{[&] {
            for (const std::string& name : dir.Names())
                if (name != "replay.rep") moved = dir.File(name);
            if (c.opensMoved)
                opener = testing::RunInChild(
                    [&] {
                        int other = ::open(moved.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                        return other < 0 && errno == EWOULDBLOCK ? 0 : 1;
                    },
                    5000);
            if (c.createsName) testing::WriteFile(path, std::string_view("new replay"));
        }};
        step.at = "lstat";
        step.after = "renameat2";
        EXPECT_EQ(DeleteWhileLeased(path, step), c.deleted);
        ASSERT_TRUE(step.reached);
        EXPECT_EQ(opener.kind, testing::ChildEnd::Exited) << testing::Describe(opener);
        EXPECT_EQ(opener.code, 0) << "the open of the moved file was not held off by the lease";
        EXPECT_NE(moved, "") << "nothing was moved aside";
        if (c.createsName) {
            EXPECT_EQ(testing::ReadText(path), "new replay");
            EXPECT_EQ(NodeAt(moved), c.deleted ? std::nullopt : node);
            EXPECT_EQ(dir.Names().size(), c.deleted ? 1u : 2u);
        } else {
            EXPECT_EQ(NodeAt(path), node);
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"replay.rep"});
        }
    }
}


// ---------------------------------------------------------------------------------------------
// A game that opens an old empty replay again and writes it while a listing deletes it. The game
// is another process (a lease is broken only by an open elsewhere) that waits, spinning, for
// each round and then opens the replay at a moment spread over the deletion call, from before
// the call starts to after it ends, so that some rounds meet each of its steps.

// Shared between the two processes.
struct RaceBoard {
    std::atomic<int> round{0};        // the round the game may get ready for; -1: stop
    std::atomic<int> ready{0};        // the round the game is ready for, waiting on the processor
    std::atomic<int> go{0};           // the round whose call starts now
    std::atomic<long long> start{0};  // when it starts (CLOCK_MONOTONIC)
    std::atomic<int> finished{0};     // the last round the game has written
};

constexpr std::string_view kGameBytes = "the game's replay";
// The game's open starts from kRaceLeadNs before the call to kRaceSteps * kRaceStepNs after that,
// in steps of kRaceStepNs.
constexpr long long kRaceLeadNs = 5000;
constexpr int kRaceSteps = 80;
constexpr long long kRaceStepNs = 500;

long long MonotonicNs() {
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000ll + now.tv_nsec;
}

// The game: for each round, at its moment, opens the replay (creating it when the name is
// gone, as a game writing its replay does), writes it and closes it.
[[noreturn]] void PlayRounds(RaceBoard& board, const std::string& path) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (int round = 1;; ++round) {
        int now;
        while ((now = board.round.load(std::memory_order_acquire)) != round) {
            if (now < 0) ::_exit(0);
            ::sched_yield();
        }
        board.ready.store(round, std::memory_order_release);
        while (board.go.load(std::memory_order_acquire) != round) {
        }
        const long long at =
            board.start.load(std::memory_order_acquire) - kRaceLeadNs + (round % kRaceSteps) * kRaceStepNs;
        while (MonotonicNs() < at) {
        }
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) ::_exit(1);
        if (::write(fd, kGameBytes.data(), kGameBytes.size()) != ssize_t(kGameBytes.size())) ::_exit(2);
        ::close(fd);
        board.finished.store(round, std::memory_order_release);
    }
}

// Waits, giving way to other processes, until the game has reached round in field; false
// after 5 s.
bool AwaitGame(const std::atomic<int>& field, int round) {
    const long long deadline = MonotonicNs() + 5000000000ll;
    while (field.load(std::memory_order_acquire) != round)
        if (MonotonicNs() > deadline) return false;
        else ::sched_yield();
    return true;
}

TEST(DeleteUnusedEmptyFile, LosesNoReplayThatAnotherProcessOpensAndWritesDuringTheCall) {
    constexpr int kRounds = 1000;
    TempDir dir;
    const std::string path = dir.File("replay001.rep");
    void* shared = ::mmap(nullptr, sizeof(RaceBoard), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    RaceBoard& board = *new (shared) RaceBoard;
    pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) PlayRounds(board, path);
    // The game stops and is waited for however the test ends, also when an ASSERT leaves it.
    struct StopGame {
        RaceBoard& board;
        pid_t game;
        void* shared;
        ~StopGame() {
            board.round.store(-1, std::memory_order_release);
            int status = 0;
            ::waitpid(game, &status, 0);
            ::munmap(shared, sizeof(RaceBoard));
        }
    } stopGame{board, game, shared};
    int deleted = 0, lost = 0, leftovers = 0, gameFailed = 0;
    for (int round = 1; round <= kRounds; ++round) {
        {
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
        SetLastWrite(path, kLongAgo);
        board.round.store(round, std::memory_order_release);
        if (!AwaitGame(board.ready, round)) {
            ++gameFailed;
            break;
        }
        const long long start = MonotonicNs() + kRaceLeadNs;
        board.start.store(start, std::memory_order_release);
        board.go.store(round, std::memory_order_release);
        while (MonotonicNs() < start) {
        }
        if (platform::DeleteUnusedEmptyFile(path)) ++deleted;
        if (!AwaitGame(board.finished, round)) {
            ++gameFailed;
            break;
        }
        std::error_code error;
        if (!fs::exists(path, error) || testing::ReadText(path) != kGameBytes) ++lost;
        std::vector<std::string> names = dir.Names();
        leftovers += int(names.size()) - (fs::exists(path, error) ? 1 : 0);
        for (const std::string& name : names) fs::remove(dir.Path() / name);
    }
    std::printf("%d rounds: %d deleted, %d lost\n", kRounds, deleted, lost);
    EXPECT_EQ(gameFailed, 0) << "the game could not write its replay";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(leftovers, 0) << "files left beside the replay";
    // The game's open met the call: some replays were kept for it, others deleted first.
    EXPECT_GT(deleted, 0);
    EXPECT_LT(deleted, kRounds);
}

}  // namespace
}  // namespace pellan
