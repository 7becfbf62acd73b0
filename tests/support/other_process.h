#pragma once
// Linux only: what the tests need of a second process. A child that holds a file open, and a
// call run in a child under a time limit, so that a call that blocks or kills its process
// fails the test instead of hanging or ending it.
#include <sys/types.h>

#include <functional>
#include <string>

namespace pellan::testing {

// A child process that opens path with flags (O_CREAT with mode 0644) and keeps it open until
// this object is destroyed. Ready() is false when the child could not open the file.
class HeldOpenByChild {
public:
    HeldOpenByChild(const std::string& path, int flags);
    ~HeldOpenByChild();
    HeldOpenByChild(const HeldOpenByChild&) = delete;
    HeldOpenByChild& operator=(const HeldOpenByChild&) = delete;

    bool Ready() const { return ready_; }

private:
    pid_t child_ = -1;
    int release_ = -1;  // the parent's end of the pipe the child waits on
    bool ready_ = false;
};

// How a call run in a child ended.
struct ChildEnd {
    enum Kind { Exited, Signalled, TimedOut } kind = TimedOut;
    int code = 0;  // the exit code, or the signal
};
// Runs body in a forked child whose exit code is body's result (0 to 255); a child still
// running after limitMilliseconds is killed. (No <chrono> here: with the Shift-JIS execution
// charset of the test programs, its unit suffixes do not compile.)
ChildEnd RunInChild(const std::function<int()>& body, int limitMilliseconds);
std::string Describe(const ChildEnd& end);

}  // namespace pellan::testing
