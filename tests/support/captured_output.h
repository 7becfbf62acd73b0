#pragma once
// Linux only: standard output and standard error of the test process, each into a file of a
// test folder while the object lasts, for code that prints to them itself (tvphost's modes).
#include <string>
#include <utility>

#include "tests/support/test_support.h"

namespace pellan::testing {

class CapturedOutput {
public:
    explicit CapturedOutput(const TempDir& folder);
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // Ends the capture; gives what went to standard output and to standard error.
    std::pair<std::string, std::string> Take();

private:
    void Restore();

    std::string outPath_, errPath_;
    int savedOut_ = -1, savedErr_ = -1;
};

}  // namespace pellan::testing
