/*
 * Points the process's standard output and error descriptors at two files in a test folder and
 * keeps duplicates of the originals. Take or the destructor puts them back through Restore, and
 * Take then reads the files. The stdio buffers are flushed before each switch, so earlier text
 * goes to the old target.
 */
#include "tests/support/captured_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace pellan::testing {

namespace {

// Points descriptor at a new file; gives a copy of what it pointed at.
int Redirect(int descriptor, const std::string& path) {
    int saved = ::dup(descriptor);
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A failure is recorded but the capture goes on, possibly leaving the descriptor unchanged.
    if (saved < 0 || file < 0 || ::dup2(file, descriptor) < 0) ADD_FAILURE() << "cannot capture descriptor " << descriptor;
    if (file >= 0) ::close(file);
    return saved;
}

}  // namespace

CapturedOutput::CapturedOutput(const TempDir& folder)
    : outPath_(folder.File("captured-stdout.txt")), errPath_(folder.File("captured-stderr.txt")) {
    std::fflush(stdout);
    std::fflush(stderr);
    savedOut_ = Redirect(STDOUT_FILENO, outPath_);
    savedErr_ = Redirect(STDERR_FILENO, errPath_);
}

CapturedOutput::~CapturedOutput() { Restore(); }

std::pair<std::string, std::string> CapturedOutput::Take() {
    Restore();
    return {ReadText(outPath_), ReadText(errPath_)};
}

void CapturedOutput::Restore() {
    // -1 marks a finished capture, so calling Take and then the destructor restores only once.
    if (savedOut_ < 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut_, STDOUT_FILENO);
    ::dup2(savedErr_, STDERR_FILENO);
    ::close(savedOut_);
    ::close(savedErr_);
    savedOut_ = savedErr_ = -1;
}

}  // namespace pellan::testing
