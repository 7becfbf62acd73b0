/*
 * Sends a Shift-JIS dialog text through the user's editor and back. The text is converted strictly
 * to UTF-8 with LF line ends and written to a temporary EditFile. The editor runs on that file,
 * the file is read back, and the result is converted to Shift-JIS with CR LF line ends. Every
 * failing step tells the user why on io and returns Refused, with text untouched.
 */
#include "dialogs/terminal/editor_session.h"

#include <optional>

#include "platform/posix/text_convert.h"
#include "dialogs/terminal/user_editor.h"

namespace pellan::dialogs {

EditorOutcome EditInUsersEditor(std::string& text, TerminalIo& io) {
    platform::Converted shown = platform::ShiftJisToUtf8Strict(text);
    if (shown.failedAt) {
        io.Write("The text holds bytes that are not Shift-JIS (at byte " + std::to_string(*shown.failedAt) +
                 "); it cannot be edited here.\n");
        return EditorOutcome::Refused;
    }
    // Editors end a file with a line end; one is added here and taken off again afterwards.
    std::string contents = platform::ToLf(shown.text);
    // For "a\nb" a trailing '\n' is added; if the saved text still ends in one, it is stripped
    // below, so the stored text gains no line end.
    bool addedLineEnd = !contents.empty() && contents.back() != '\n';
    if (addedLineEnd) contents += '\n';
    std::string problem;
    std::optional<EditFile> file = EditFile::Create(contents, problem);
    if (!file) {
        io.Write("Cannot open an editor: " + problem + ".\n");
        return EditorOutcome::Refused;
    }
    io.Write("Opening the text in " + EditorCommand() + " (save and quit to keep the changes) ...\n");
    if (!file->RunEditor(problem)) {
        io.Write("Nothing changed: " + problem + ".\n");
        return EditorOutcome::Refused;
    }
    std::optional<std::string> edited = file->Read();
    if (!edited) {
        io.Write("Nothing changed: the edited file " + file->Path() + " cannot be read.\n");
        return EditorOutcome::Refused;
    }
    // Compared while both still carry the added line end, so saving without edits reads as
    // Unchanged.
    if (*edited == contents) return EditorOutcome::Unchanged;
    if (addedLineEnd && !edited->empty() && edited->back() == '\n') edited->pop_back();
    std::string converted;
    if (!platform::UserTextToShiftJis(platform::ToCrLf(*edited), converted, problem)) {
        // Keep stops the EditFile destructor from deleting the file, so the text that cannot be
        // stored stays where the user can find it.
        file->Keep();
        io.Write("Nothing changed: " + problem + ". Your text is kept in " + file->Path() + ".\n");
        return EditorOutcome::Refused;
    }
    text = std::move(converted);
    return EditorOutcome::Changed;
}

}  // namespace pellan::dialogs
