#pragma once
// Where a Linux dialog reads its answers and writes its prompts: one line at a time from a
// descriptor, UTF-8 to another.
#include <optional>
#include <string>
#include <string_view>

namespace pellan::dialogs {

// Names a descriptor from which dialogs read their answers. Unset: standard input when it is a
// terminal. Anything that is not an open descriptor (e.g. "none"): no dialog at all.
inline constexpr const char* kDialogInputVariable = "PELLAN_DIALOG_FD";

// The descriptor to read answers from; none when dialogs must not wait for anybody.
std::optional<int> DialogInput();

class TerminalIo {
public:
    TerminalIo(int input, int output) : input_(input), output_(output) {}
    // One line without its line end; false at the end of input or when the terminal is gone.
    bool ReadLine(std::string& line);
    void Write(std::string_view utf8);
    bool Ended() const { return ended_; }

private:
    int input_, output_;
    bool ended_ = false;
};

}  // namespace pellan::dialogs
