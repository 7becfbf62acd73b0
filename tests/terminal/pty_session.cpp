#include "tests/terminal/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace pellan::testing {

namespace {

double Now() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

}  // namespace

PtySession::PtySession(const std::function<int()>& body) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    std::string slaveName = ::ptsname(master_);
    child_ = ::fork();
    if (child_ != 0) return;
    // The child: a session of its own whose controlling terminal is the pty. It must not hold
    // the master, or closing the test's end would hang nothing up.
    ::close(master_);
    ::setsid();
    int slave = ::open(slaveName.c_str(), O_RDWR);
    if (slave < 0) ::_exit(120);
    ::ioctl(slave, TIOCSCTTY, 0);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    if (slave > 2) ::close(slave);
    ::_exit(body());
}

PtySession::~PtySession() {
    if (child_ > 0 && !reaped_) Finish(5);
    if (master_ >= 0) ::close(master_);
}

bool PtySession::ReadSome(int milliseconds) {
    if (master_ < 0) return false;
    pollfd polled{master_, POLLIN, 0};
    if (::poll(&polled, 1, milliseconds) <= 0) return false;
    char chunk[4096];
    ssize_t n = ::read(master_, chunk, sizeof chunk);
    if (n <= 0) return false;  // EIO: every slave descriptor is closed
    // The terminal turns each line end into CR LF; the tests look for the text as written.
    for (ssize_t i = 0; i < n; ++i)
        if (chunk[i] != '\r') output_ += chunk[i];
    return true;
}

bool PtySession::WaitFor(std::string_view text, int timeoutSeconds) {
    double deadline = Now() + timeoutSeconds;
    for (;;) {
        std::size_t found = output_.find(text, consumed_);
        if (found != std::string::npos) {
            consumed_ = found + text.size();
            return true;
        }
        if (Now() >= deadline) return false;
        if (!ReadSome(100)) {
            if (!reaped_ && child_ > 0 && ::waitpid(child_, &status_, WNOHANG) == child_) {
                reaped_ = true;
                while (ReadSome(50)) {
                }
                return output_.find(text, consumed_) != std::string::npos;
            }
        }
    }
}

void PtySession::Type(std::string_view line) {
    std::string bytes = std::string(line) + "\n";
    (void)!::write(master_, bytes.data(), bytes.size());
}

void PtySession::SendEndOfInput() {
    char eof = 4;  // VEOF of a terminal in its default settings
    (void)!::write(master_, &eof, 1);
}

void PtySession::Hangup() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

int PtySession::Finish(int timeoutSeconds) {
    if (child_ <= 0) return -1;
    double deadline = Now() + timeoutSeconds;
    while (!reaped_) {
        if (::waitpid(child_, &status_, WNOHANG) == child_) {
            reaped_ = true;
            break;
        }
        if (Now() >= deadline) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, &status_, 0);
            reaped_ = true;
            return -1;
        }
        if (!ReadSome(50)) ::usleep(20000);
    }
    while (ReadSome(0)) {
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

}  // namespace pellan::testing
