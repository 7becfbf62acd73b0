#pragma once
// The terminal view of a dialog: the dialog's caption and controls as numbered lines, changed
// by typed answers, with the same logic (DialogLogic) and end codes as the Windows dialog.
// Prompts go to the output in UTF-8; answers are read one line at a time.
#include <cstdint>

#include "dialogs/dialog_view.h"
#include "dialogs/terminal/dialog_template.h"
#include "dialogs/terminal/terminal_io.h"

namespace pellan::dialogs {

// Runs the dialog to its end: the code the logic ended it with; Cancel at the end of input.
std::int32_t RunTerminalDialog(const DialogTemplate& dialog, DialogLogic& logic, TerminalIo& io) noexcept;

}  // namespace pellan::dialogs
