#pragma once
// A child process on a pseudo-terminal of its own, as a user at a terminal would run it: the
// terminal is its controlling terminal and its standard input, output and error. The test
// reads what the child writes, waits for a prompt, types answers and collects the exit status.
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace pellan::testing {

class PtySession {
public:
    // Runs body in a forked child on the terminal; body's result is the child's exit status.
    explicit PtySession(const std::function<int()>& body);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Reads until text has appeared after what earlier waits consumed; false after the timeout
    // or when the child is gone without writing it.
    bool WaitFor(std::string_view text, int timeoutSeconds = 20);
    void Type(std::string_view line);  // the line and a line end
    void SendEndOfInput();             // Ctrl-D at the start of a line
    void Hangup();                     // closes the terminal, as a closed terminal window does
    // Waits for the child (reading on so it never blocks on output); its exit status, or 128 +
    // the signal that ended it, or -1 after the timeout (the child is then killed).
    int Finish(int timeoutSeconds = 20);
    // Everything the child wrote so far.
    const std::string& Output() const { return output_; }

private:
    bool ReadSome(int milliseconds);
    int master_ = -1;
    pid_t child_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    std::string output_;
    std::size_t consumed_ = 0;
};

}  // namespace pellan::testing
