#pragma once
// The terminal view of a dialog: the dialog's caption and controls as numbered lines, changed
// by typed answers, with the same logic (DialogLogic) and end codes as the Windows dialog.
// Prompts go to the output in UTF-8; answers are read one line at a time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog_view.h"
#include "platform/posix/dialog_template.h"

namespace pellan::platform {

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

// Runs the dialog to its end: the code the logic ended it with; Cancel at the end of input.
std::int32_t RunTerminalDialog(const DialogTemplate& dialog, DialogLogic& logic, TerminalIo& io);

}  // namespace pellan::platform
