/*
 * Runs a dialog described by a DialogTemplate as a conversation on a terminal. TerminalDialogView
 * keeps one ControlState per template control and answers the DialogLogic's DialogView calls from
 * those states instead of windows. Run calls OnInit, then repeatedly prints the choosable
 * controls, reads a line and turns the answer into OnCommand notifications (button clicks, edit
 * changes, selection changes) until the logic calls End; end of input cancels. A dialog whose only
 * choosable control is a multi-line edit is handled entirely in the user's editor. Texts are kept
 * in Shift-JIS, converted for the terminal when shown and from UTF-8 when typed.
 */
#include "platform/posix/terminal_dialog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "contract/host_contract.h"
#include "platform/posix/text_convert.h"
#include "platform/posix/user_editor.h"
#include "util/sjis.h"

namespace pellan::platform {

namespace {

// Notification of a drop-down list whose selection the user changed (CBN_SELCHANGE).
constexpr int kComboSelectionChanged = 1;

// control points into the DialogTemplate, which must outlive the view; selection -1 means no item
// is chosen.
struct ControlState {
    const TemplateControl* control;
    std::string text;  // Shift-JIS, as the ANSI calls give it
    bool checked = false;
    bool enabled = true;
    std::size_t limit = 0;  // 0: no limit
    std::vector<std::string> items;
    int selection = -1;
};

// Only these kinds get a number in the list; any other kind appears at most as a label, a heading
// or the o/c line.
bool IsChoosable(ControlKind kind) {
    return kind == ControlKind::RadioButton || kind == ControlKind::CheckBox || kind == ControlKind::Edit ||
           kind == ControlKind::MultiLineEdit || kind == ControlKind::DropDownList;
}

// The control's top-left corner must lie inside the frame, right and bottom edges excluded: a
// frame at x 10 and width 100 contains a control at x 109 but not one at x 110.
bool Contains(const TemplateControl& frame, const TemplateControl& c) {
    return c.x >= frame.x && c.y >= frame.y && c.x < frame.x + frame.width && c.y < frame.y + frame.height;
}

// Only ASCII letters change, so Shift-JIS and UTF-8 bytes pass untouched.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// The text of a line of the user as a Shift-JIS text, or a message why it cannot be one.
bool UserTextToShiftJis(std::string_view utf8, std::string& shiftJis, std::string& problem) {
    if (std::optional<std::size_t> bad = Utf8ErrorOffset(utf8)) {
        problem = "the text is not valid UTF-8 (byte " + std::to_string(*bad) + ")";
        return false;
    }
    Converted converted = Utf8ToShiftJisStrict(utf8);
    // The strict conversion stops at the first character with no Shift-JIS form; its offset picks
    // that character out for the message.
    if (converted.failedAt) {
        std::string character = Utf8CharacterAt(utf8, *converted.failedAt);
        problem = "\"" + character + "\" (" + CodePointName(character) + ") cannot be written in Shift-JIS";
        return false;
    }
    shiftJis = std::move(converted.text);
    return true;
}

// Changed: the text was taken into the control; Unchanged: the editor saved the same text;
// Refused: a message was shown and the control keeps its text.
enum class EditorOutcome { Changed, Unchanged, Refused };

// Every setter ignores an unknown item id, and every getter answers empty, false or -1 for it.
class TerminalDialogView final : public DialogView {
public:
    // One state per control, in template order, each starting with the template's text; this order
    // decides the numbering, the radio groups and the headings.
    TerminalDialogView(const DialogTemplate& dialog, DialogLogic& logic, TerminalIo& io)
        : dialog_(dialog), logic_(logic), io_(io) {
        for (const TemplateControl& control : dialog.controls) {
            ControlState state;
            state.control = &control;
            state.text = control.text;
            states_.push_back(std::move(state));
        }
    }

    std::int32_t Run();

    // DialogView
    std::string ItemText(int item) const override {
        const ControlState* state = Find(item);
        return state ? state->text : std::string();
    }
    void SetItemText(int item, std::string_view text) override {
        if (ControlState* state = Find(item)) state->text = std::string(text);
    }
    bool IsChecked(int item) const override {
        const ControlState* state = Find(item);
        return state && state->checked;
    }
    void SetChecked(int item, bool checked) override {
        if (ControlState* state = Find(item)) state->checked = checked;
    }
    void SetItemFont(int, FontHandle) override {}  // the terminal's own font shows every text
    void EnableItem(int item, bool enabled) override {
        if (ControlState* state = Find(item)) state->enabled = enabled;
    }
    // Only text typed by the user is held to the limit (SetFromUser); SetItemText from the logic
    // stores its text whole.
    void LimitText(int item, std::size_t bytes) override {
        if (ControlState* state = Find(item)) state->limit = bytes;
    }
    void ClearComboItems(int item) override {
        if (ControlState* state = Find(item)) {
            state->items.clear();
            state->selection = -1;
        }
    }
    void AddComboItem(int item, std::string_view text) override {
        if (ControlState* state = Find(item)) state->items.emplace_back(text);
    }
    int ComboSelection(int item) const override {
        const ControlState* state = Find(item);
        return state ? state->selection : -1;
    }
    void SelectComboItem(int item, int index) override {
        ControlState* state = Find(item);
        if (!state) return;
        // As CB_SETCURSEL: an index outside the list selects nothing.
        state->selection = index >= 0 && std::size_t(index) < state->items.size() ? index : -1;
    }
    std::string ComboItemText(int item, int index) const override {
        const ControlState* state = Find(item);
        if (!state || index < 0 || std::size_t(index) >= state->items.size()) return {};
        return state->items[std::size_t(index)];
    }
    // End of input or any answer but y or yes, in any case, counts as No.
    bool AskYesNo(std::string_view text, std::string_view caption) override {
        io_.Write(ShiftJisForTerminal(caption) + ": " + ShiftJisForTerminal(text) + " [y/N] ");
        std::string answer;
        if (!io_.ReadLine(answer)) return false;
        answer = Lower(answer);
        return answer == "y" || answer == "yes";
    }
    // Only the first End counts, so a Cancel sent after the logic already ended the dialog cannot
    // change the code Run returns.
    void End(std::int32_t code) override {
        if (!endCode_) endCode_ = code;
    }

private:
    ControlState* Find(int item) {
        for (ControlState& state : states_)
            if (state.control->id == item) return &state;
        return nullptr;
    }
    const ControlState* Find(int item) const { return const_cast<TerminalDialogView*>(this)->Find(item); }

    // Pointers into states_ stay valid because no state is added after construction.
    std::vector<ControlState*> Choosable() {
        std::vector<ControlState*> choosable;
        for (ControlState& state : states_)
            if (IsChoosable(state.control->kind)) choosable.push_back(&state);
        return choosable;
    }

    // The innermost group box around the control, or null.
    const ControlState* FrameOf(const ControlState& of) const {
        const ControlState* frame = nullptr;
        // A later group box replaces the current one only if it lies inside it, so nested boxes
        // give the innermost: outer at (0,0) and inner at (10,10) both contain a control at
        // (20,20), and the inner wins in either template order.
        for (const ControlState& state : states_)
            if (state.control->kind == ControlKind::GroupBox && Contains(*state.control, *of.control) &&
                (!frame || Contains(*frame->control, *state.control)))
                frame = &state;
        return frame;
    }

    // A control's own text, or the static text on its row to its left, as the user sees it.
    std::string LabelOf(const ControlState& of) const {
        // Other controls, or a button without a caption, take the nearest static to their left
        // whose y is within 4 units: of statics at x 5 and x 40 left of an edit at x 60, the one
        // at x 40 is chosen.
        if (!of.text.empty() && (of.control->kind == ControlKind::RadioButton || of.control->kind == ControlKind::CheckBox))
            return ShiftJisForTerminal(of.text);
        const ControlState* label = nullptr;
        for (const ControlState& state : states_) {
            const TemplateControl& c = *state.control;
            if (c.kind != ControlKind::Static || std::abs(c.y - of.control->y) > 4 || c.x >= of.control->x) continue;
            if (!label || c.x > label->control->x) label = &state;
        }
        return label ? ShiftJisForTerminal(label->text) : std::string();
    }

    std::string ValueOf(const ControlState& state) const {
        switch (state.control->kind) {
            case ControlKind::RadioButton: return state.checked ? "(*)" : "( )";
            case ControlKind::CheckBox: return state.checked ? "[x]" : "[ ]";
            case ControlKind::DropDownList:
                // selection is set only through SelectComboItem and AskItem, which keep it inside
                // items or at -1, and ClearComboItems resets it.
                return state.selection < 0 ? "(nothing chosen)" : ShowItem(state.items[std::size_t(state.selection)]);
            case ControlKind::Edit: return "\"" + ShiftJisForTerminal(state.text) + "\"";
            case ControlKind::MultiLineEdit: {
                // Line feeds plus one for a non-empty text: "a\r\nb" counts 2, and "a\n" also
                // counts 2.
                std::size_t lines = state.text.empty() ? 0 : 1;
                for (char c : state.text) lines += c == '\n';
                return std::to_string(lines) + " line(s), opens your editor";
            }
            default: return {};
        }
    }

    static std::string ShowItem(const std::string& item) { return item.empty() ? "(empty)" : ShiftJisForTerminal(item); }

    // A heading is printed each time the frame differs from the previous control's, so the
    // controls of one box sit indented under one heading.
    void Show() {
        std::string out = "\n== " + ShiftJisForTerminal(dialog_.caption) + " ==\n";
        const ControlState* lastFrame = nullptr;
        std::vector<ControlState*> choosable = Choosable();
        for (std::size_t i = 0; i < choosable.size(); ++i) {
            const ControlState& state = *choosable[i];
            const ControlState* frame = FrameOf(state);
            if (frame && frame != lastFrame) out += ShiftJisForTerminal(frame->text) + "\n";
            lastFrame = frame;
            std::string label = LabelOf(state);
            bool isButton = state.control->kind == ControlKind::RadioButton || state.control->kind == ControlKind::CheckBox;
            out += std::string(frame ? "  " : "") + std::to_string(i + 1) + ") ";
            out += isButton ? ValueOf(state) + " " + label : (label.empty() ? "" : label + ": ") + ValueOf(state);
            out += state.enabled ? "\n" : "  (disabled)\n";
        }
        // OK and Cancel are found by their command ids; without them the o and c choices still
        // appear, with default captions.
        const ControlState* ok = Find(kOkCommand);
        const ControlState* cancel = Find(kCancelCommand);
        out += "o) " + (ok ? ShiftJisForTerminal(ok->text) : std::string("OK")) + (OkEnabled() ? "" : " (disabled)") +
               "   c) " + (cancel ? ShiftJisForTerminal(cancel->text) : std::string("Cancel")) + "\n";
        io_.Write(out);
    }

    bool OkEnabled() const {
        const ControlState* ok = Find(kOkCommand);
        return !ok || ok->enabled;
    }

    void Command(int item, int notification) { logic_.OnCommand(*this, item, notification); }

    void PressOk() {
        // A disabled OK sends nothing. After the click, any end code other than kDone is reported
        // as not saved; no end at all keeps the loop running.
        if (!OkEnabled()) {
            io_.Write("OK is disabled: the dialog does not accept the entries as they are; change them first.\n");
            return;
        }
        Command(kOkCommand, kButtonClicked);
        if (endCode_ && *endCode_ != kDone)
            io_.Write("Not saved: the dialog ended with code " + std::to_string(*endCode_) + " after OK.\n");
    }

    void Change(ControlState& state) {
        // A disabled control is refused before any prompt; a multi-line edit sends kEditChanged
        // only when the editor changed its text.
        if (!state.enabled) {
            io_.Write(LabelOrNumber(state) + " is disabled and cannot be changed now.\n");
            return;
        }
        int id = state.control->id;
        switch (state.control->kind) {
            case ControlKind::RadioButton: ClickRadio(state); break;
            case ControlKind::CheckBox: AskCheck(state); break;
            case ControlKind::DropDownList: AskItem(state); break;
            case ControlKind::Edit: AskText(state); break;
            case ControlKind::MultiLineEdit:
                if (EditInEditor(state) == EditorOutcome::Changed) Command(id, kEditChanged);
                break;
            default: break;
        }
    }

    // For prompts and messages: a control without a label of its own (the name box of a record
    // editor) goes by the heading of its group box, which also states what it takes.
    std::string LabelOrNumber(const ControlState& state) const {
        std::string label = LabelOf(state);
        const ControlState* frame = FrameOf(state);
        if (label.empty() && frame) label = ShiftJisForTerminal(frame->text);
        return label.empty() ? "This entry" : "\"" + label + "\"";
    }

    // As a click on an automatic radio button: it is checked, the others of its group not.
    void ClickRadio(ControlState& state) {
        // index comes from the pointer's place in states_, so state must be one of its elements.
        // The group runs from the nearest groupStart at or before it to the control before the
        // next groupStart: with groupStart on controls 2 and 5, clicking 3 clears the radio
        // buttons among 2 to 4.
        std::size_t index = std::size_t(&state - states_.data());
        std::size_t first = index, last = index;
        while (first > 0 && !states_[first].control->groupStart) --first;
        while (last + 1 < states_.size() && !states_[last + 1].control->groupStart) ++last;
        for (std::size_t i = first; i <= last; ++i)
            if (states_[i].control->kind == ControlKind::RadioButton) states_[i].checked = false;
        state.checked = true;
        Command(state.control->id, kButtonClicked);
    }

    void AskCheck(ControlState& state) {
        io_.Write(LabelOf(state) + " [y/n] (now " + (state.checked ? "yes" : "no") + ", empty keeps it): ");
        std::string answer;
        if (!io_.ReadLine(answer)) return;
        answer = Lower(answer);
        // An empty line keeps the state without a word, other text is refused with a message, and
        // setting the state it already has sends nothing.
        bool yes = answer == "y" || answer == "yes";
        if (!yes && answer != "n" && answer != "no") {
            if (!answer.empty()) io_.Write("Answer y or n; nothing changed.\n");
            return;
        }
        if (yes == state.checked) return;
        state.checked = yes;
        Command(state.control->id, kButtonClicked);
    }

    void AskItem(ControlState& state) {
        std::string out = LabelOf(state) + ":\n";
        for (std::size_t i = 0; i < state.items.size(); ++i)
            out += "  " + std::to_string(i + 1) + ") " + ShowItem(state.items[i]) +
                   (int(i) == state.selection ? "  (chosen)" : "") + "\n";
        io_.Write(out + "Number of the item (empty keeps the choice): ");
        std::string answer;
        if (!io_.ReadLine(answer) || answer.empty()) return;
        char* end = nullptr;
        // strtol must use the whole answer, so "2x" is refused; numbers start at 1, and answer 1
        // selects index 0.
        long number = std::strtol(answer.c_str(), &end, 10);
        if (*end != '\0' || number < 1 || std::size_t(number) > state.items.size()) {
            io_.Write("No item " + answer + "; nothing changed.\n");
            return;
        }
        state.selection = int(number - 1);
        Command(state.control->id, kComboSelectionChanged);
    }

    void AskText(ControlState& state) {
        io_.Write(LabelOrNumber(state) + " is now " + ValueOf(state) + "; type the new text: ");
        std::string answer;
        // End of input leaves the text; an empty line is taken, and it empties the field.
        if (!io_.ReadLine(answer)) return;
        std::string text, problem;
        if (!UserTextToShiftJis(answer, text, problem)) {
            io_.Write("Not taken: " + problem + ".\n");
            return;
        }
        SetFromUser(state, text);
        Command(state.control->id, kEditChanged);
    }

    // An edit box takes no more bytes than its limit, as a Windows edit box stops taking keys.
    void SetFromUser(ControlState& state, const std::string& text) {
        // A limit of 0 takes the whole text; the user is told whenever the stored text came out
        // shorter than the typed one.
        state.text = std::string(state.limit ? CutToBytes(text, state.limit) : text);
        if (state.text.size() < text.size())
            io_.Write("Cut to " + std::to_string(state.text.size()) + " bytes: the field takes no more.\n");
    }

    EditorOutcome EditInEditor(ControlState& state);
    void RunEditorOnly(ControlState& state);
    void EndOfInput();

    // Held by reference: the template, the logic and the terminal must outlive the view.
    const DialogTemplate& dialog_;
    DialogLogic& logic_;
    TerminalIo& io_;
    std::vector<ControlState> states_;
    std::optional<std::int32_t> endCode_;
};

EditorOutcome TerminalDialogView::EditInEditor(ControlState& state) {
    // The editor gets UTF-8; text that does not convert is refused, and the control keeps it
    // unchanged.
    Converted shown = ShiftJisToUtf8Strict(state.text);
    if (shown.failedAt) {
        io_.Write("The text holds bytes that are not Shift-JIS (at byte " + std::to_string(*shown.failedAt) +
                  "); it cannot be edited here.\n");
        return EditorOutcome::Refused;
    }
    // Editors end a file with a line end; one is added here and taken off again afterwards.
    std::string contents = ToLf(shown.text);
    // "abc" goes to the editor as "abc\n", and one trailing line end is removed afterwards, so a
    // text without a final line end keeps none.
    bool addedLineEnd = !contents.empty() && contents.back() != '\n';
    if (addedLineEnd) contents += '\n';
    std::string problem;
    std::optional<EditFile> file = EditFile::Create(contents, problem);
    if (!file) {
        io_.Write("Cannot open an editor: " + problem + ".\n");
        return EditorOutcome::Refused;
    }
    io_.Write("Opening the text in " + EditorCommand() + " (save and quit to keep the changes) ...\n");
    if (!file->RunEditor(problem)) {
        io_.Write("Nothing changed: " + problem + ".\n");
        return EditorOutcome::Refused;
    }
    std::optional<std::string> edited = file->Read();
    if (!edited) {
        io_.Write("Nothing changed: the edited file " + file->Path() + " cannot be read.\n");
        return EditorOutcome::Refused;
    }
    // The comparison uses the file as written, added line end included, so saving without edits
    // gives Unchanged and sends nothing.
    if (*edited == contents) return EditorOutcome::Unchanged;
    if (addedLineEnd && !edited->empty() && edited->back() == '\n') edited->pop_back();
    std::string text;
    // Line ends go back to CR LF before conversion; on failure the edited file is kept and its
    // path shown.
    if (!UserTextToShiftJis(ToCrLf(*edited), text, problem)) {
        file->Keep();
        io_.Write("Nothing changed: " + problem + ". Your text is kept in " + file->Path() + ".\n");
        return EditorOutcome::Refused;
    }
    SetFromUser(state, text);
    return EditorOutcome::Changed;
}

// A dialog that is one text and its buttons (the comment editor): the editor is the dialog.
// Saving a changed text is OK, anything else Cancel.
void TerminalDialogView::RunEditorOnly(ControlState& state) {
    // Changed sends kEditChanged, then OK unless the logic already ended on the change; Unchanged
    // and Refused both send Cancel.
    EditorOutcome outcome = EditInEditor(state);
    if (outcome == EditorOutcome::Changed) {
        Command(state.control->id, kEditChanged);
        if (!endCode_) PressOk();
        return;
    }
    if (outcome == EditorOutcome::Unchanged) io_.Write("The text was not changed: cancelled.\n");
    Command(kCancelCommand, kButtonClicked);
}

void TerminalDialogView::EndOfInput() {
    io_.Write("\nEnd of input: cancelled.\n");
    // Cancel is tried first, then the close notification, so a logic's own handling decides the
    // code where it has any.
    Command(kCancelCommand, kButtonClicked);
    if (!endCode_) logic_.OnClose(*this);
    if (!endCode_) endCode_ = kCancelled;  // a logic that ignores both must not keep the dialog open
}

std::int32_t TerminalDialogView::Run() {
    // OnInit runs before anything is shown, so it can fill lists, set texts, disable controls or
    // end the dialog at once.
    logic_.OnInit(*this);
    std::vector<ControlState*> choosable = Choosable();
    // When the editor-only path leaves the dialog open, the numbered menu follows.
    if (!endCode_ && choosable.size() == 1 && choosable[0]->control->kind == ControlKind::MultiLineEdit &&
        choosable[0]->enabled)
        RunEditorOnly(*choosable[0]);
    while (!endCode_) {
        if (io_.Ended()) {
            EndOfInput();
            break;
        }
        Show();
        io_.Write("Number to change, o for OK, c for Cancel: ");
        std::string answer;
        // ReadLine returns false only once input has ended, so the next pass reaches the Ended
        // check and cancels.
        if (!io_.ReadLine(answer)) continue;
        answer = Lower(answer);
        char* end = nullptr;
        // number counts only when the whole answer is digits in the list's range; "0", "1a" or a
        // number past the list get the help line.
        long number = std::strtol(answer.c_str(), &end, 10);
        if (answer == "o" || answer == "ok") {
            PressOk();
        } else if (answer == "c" || answer == "cancel") {
            Command(kCancelCommand, kButtonClicked);
        } else if (!answer.empty() && *end == '\0' && number >= 1 && std::size_t(number) <= choosable.size()) {
            Change(*choosable[std::size_t(number - 1)]);
        } else if (!answer.empty()) {
            io_.Write("Type a number of the list, o or c.\n");
        }
    }
    return *endCode_;
}

}  // namespace

std::optional<int> DialogInput() {
    // When the variable is set, it must hold a plain decimal descriptor no larger than 1 << 20
    // that is open (F_GETFD succeeds); any other value gives no input, with no fall-back to
    // standard input.
    if (const char* named = std::getenv(kDialogInputVariable)) {
        char* end = nullptr;
        long fd = std::strtol(named, &end, 10);
        if (*named == '\0' || *end != '\0' || fd < 0 || fd > 1 << 20 || ::fcntl(int(fd), F_GETFD) < 0) return std::nullopt;
        return int(fd);
    }
    if (::isatty(STDIN_FILENO)) return STDIN_FILENO;
    return std::nullopt;
}

bool TerminalIo::ReadLine(std::string& line) {
    line.clear();
    if (ended_) return false;
    for (;;) {
        char c;
        // One byte per read, so nothing past the line end is taken from the descriptor. A last
        // line without a line end is still returned once, then every call fails; a trailing CR is
        // dropped.
        ssize_t n = ::read(input_, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {  // end of input, or a terminal that has gone (EIO)
            ended_ = true;
            return !line.empty();
        }
        if (c == '\n') break;
        line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void TerminalIo::Write(std::string_view utf8) {
    while (!utf8.empty()) {
        ssize_t n = ::write(output_, utf8.data(), utf8.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nobody to read it: the answers decide all the same
        utf8.remove_prefix(std::size_t(n));
    }
}

std::int32_t RunTerminalDialog(const DialogTemplate& dialog, DialogLogic& logic, TerminalIo& io) {
    // Returns the code the logic passed to End, or kCancelled when input ended and the logic ended
    // nothing.
    TerminalDialogView view(dialog, logic, io);
    return view.Run();
}

}  // namespace pellan::platform
