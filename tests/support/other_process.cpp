/*
 * Runs test code in forked children. HeldOpenByChild's child tries to open the file and reports
 * the result as one byte over a ready pipe. It then blocks on a release pipe until the parent
 * closes its end. RunInChild polls a forked call every 2 ms until it ends or its limit passes, and
 * kills it then.
 */
#include "tests/support/other_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

namespace pellan::testing {

HeldOpenByChild::HeldOpenByChild(const std::string& path, int flags) {
    int ready[2], release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
        char opened = fd >= 0 ? 1 : 0;
        (void)!::write(ready[1], &opened, 1);
        char byte;
        // Only a failed read, such as one interrupted by a signal, loops; end of file or any byte
        // ends the wait.
        while (::read(release[0], &byte, 1) < 0) {}  // the parent's end closes: let go
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char opened = 0;
    // A failed fork skips the read; a child that dies before writing makes read return 0; both
    // leave ready_ false.
    ready_ = child_ > 0 && ::read(ready[0], &opened, 1) == 1 && opened == 1;
    ::close(ready[0]);
}

HeldOpenByChild::~HeldOpenByChild() {
    // Closing release_ first gives the child end of file; waiting before it would block forever.
    if (release_ >= 0) ::close(release_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
}

namespace {
long long NowMilliseconds() {
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000ll + now.tv_nsec / 1000000;
}
}  // namespace

ChildEnd RunInChild(const std::function<int()>& body, int limitMilliseconds) {
    pid_t child = ::fork();
    // A failed fork is reported as TimedOut with code -1, unlike a real time-out's 0.
    if (child < 0) return {ChildEnd::TimedOut, -1};
    // Only the low 8 bits survive as the exit status, so a result of 257 exits as 1. _exit skips
    // the parent's atexit handlers in the child.
    if (child == 0) ::_exit(body() & 0xFF);
    const long long deadline = NowMilliseconds() + limitMilliseconds;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) != child) {
        if (NowMilliseconds() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return {ChildEnd::TimedOut, 0};
        }
        const struct timespec pause = {0, 2000000};
        ::nanosleep(&pause, nullptr);
    }
    if (WIFSIGNALED(status)) return {ChildEnd::Signalled, WTERMSIG(status)};
    return {ChildEnd::Exited, WEXITSTATUS(status)};
}

std::string Describe(const ChildEnd& end) {
    switch (end.kind) {
        case ChildEnd::Exited: return "exited with " + std::to_string(end.code);
        case ChildEnd::Signalled: return "killed by signal " + std::to_string(end.code);
        case ChildEnd::TimedOut: return "still running at the time limit (killed)";
    }
    return "?";
}

}  // namespace pellan::testing
