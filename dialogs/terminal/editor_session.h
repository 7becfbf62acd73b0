#pragma once
// One edit of a dialog's text in the user's own editor (user_editor.h): the Shift-JIS text is
// shown as UTF-8 with LF line ends, read back, and taken only when it can be stored again.
#include <string>

#include "dialogs/terminal/terminal_io.h"

namespace pellan::dialogs {

enum class EditorOutcome { Changed, Unchanged, Refused };

// Changed: text holds the edited text (Shift-JIS, CR LF). Unchanged: the user saved nothing
// new. Refused: the text cannot be edited, the editor failed or what it wrote cannot be stored;
// the user is told why on io, and a written text that cannot be stored is kept in its file.
EditorOutcome EditInUsersEditor(std::string& text, TerminalIo& io);

}  // namespace pellan::dialogs
