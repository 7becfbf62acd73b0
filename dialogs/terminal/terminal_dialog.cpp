/*
 * Shows a dialog template on a terminal and drives a DialogLogic from typed answers.
 * TerminalDialogView extends DialogState with the template's controls. Run calls OnInit, then
 * loops: it shows the numbered changeable controls and reads one line, until some handler ends the
 * dialog. Each change is made in the state first and only then reported through Command, which
 * wraps OnCommand in RunDialogHandler, so the logic reads the new value when it is notified.
 * RunTerminalDialog turns an exception from the view into the end code already chosen or the
 * logic's failure code.
 */
#include "dialogs/terminal/terminal_dialog.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "contract/host_contract.h"
#include "dialogs/terminal/dialog_state.h"
#include "dialogs/terminal/editor_session.h"
#include "platform/posix/text_convert.h"
#include "util/sjis.h"

namespace pellan::dialogs {

namespace {

// Only these kinds get a number in the list; buttons, labels and group boxes appear as o/c, labels
// or headings.
bool IsChangeable(ControlKind kind) {
    return kind == ControlKind::RadioButton || kind == ControlKind::CheckBox || kind == ControlKind::Edit ||
           kind == ControlKind::MultiLineEdit || kind == ControlKind::DropDownList;
}

// Radio buttons and check boxes show their mark before the label instead of "label: value".
bool IsButton(ControlKind kind) { return kind == ControlKind::RadioButton || kind == ControlKind::CheckBox; }

// Two nulls count as the same heading; a null and a non-null never do.
bool SameHeading(const char* a, const char* b) { return a && b ? std::string_view(a) == b : a == b; }

// Folds only ASCII letters, so any other bytes of an answer stay as typed.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

bool IsYes(const std::string& lowered) { return lowered == "y" || lowered == "yes"; }

// The index of the number from 1 to count that was typed; none for anything else.
std::optional<std::size_t> ChosenIndex(const std::string& answer, std::size_t count) {
    char* end = nullptr;
    long number = std::strtol(answer.c_str(), &end, 10);
    // With count 3, "2" gives index 1, while "0", "4", "2x" and "" give none, because end must
    // reach the string's end and the number must lie in 1..3.
    if (answer.empty() || *end != '\0' || number < 1 || std::size_t(number) > count) return std::nullopt;
    return std::size_t(number - 1);
}

// Without this, an empty combo item would print as nothing after its number.
std::string ShowItem(const std::string& item) { return item.empty() ? "(empty)" : platform::ShiftJisForShowing(item); }

// The dialog's controls in memory, shown as numbered lines and changed by typed answers.
class TerminalDialogView final : public DialogState {
public:
    // Every template control is added so the logic can address labels and buttons by id, but only
    // changeable ones enter the numbered list. changeable_ points into dialog.controls, which must
    // outlive the view.
    TerminalDialogView(const DialogTemplate& dialog, DialogLogic& logic, TerminalIo& io)
        : dialog_(dialog), logic_(logic), io_(io) {
        for (const TemplateControl& control : dialog.controls) {
            AddControl(control.id, control.text);
            if (IsChangeable(control.kind)) changeable_.push_back(&control);
        }
    }

    std::int32_t Run();
    bool Opened() const { return opened_; }

    void SetItemFont(int, const FontDescription&) override {}  // the terminal's own font shows every text
    bool AskYesNo(std::string_view text, std::string_view caption) override {
        io_.Write(platform::ShiftJisForShowing(caption) + ": " + platform::ShiftJisForShowing(text) + " [y/N] ");
        std::string answer;
        // Anything but y or yes answers no, including an empty line and the end of input.
        return io_.ReadLine(answer) && IsYes(Lower(answer));
    }
    void ShowWarning(std::string_view text, std::string_view caption) override {
        io_.Write(platform::ShiftJisForShowing(caption) + ": " + platform::ShiftJisForShowing(text) + "\n");
    }

private:
    // Dereferences without a check: the constructor added every template control, so its id is
    // found.
    ControlState& StateOf(const TemplateControl& control) { return *Control(control.id); }

    std::string ValueOf(const TemplateControl& control) {
        const ControlState& state = StateOf(control);
        switch (control.kind) {
            case ControlKind::RadioButton: return state.checked ? "(*)" : "( )";
            case ControlKind::CheckBox: return state.checked ? "[x]" : "[ ]";
            case ControlKind::DropDownList:
                // A non-negative selection comes from SelectComboItem, which keeps it below
                // items.size().
                return state.selection < 0 ? "(nothing chosen)" : ShowItem(state.items[std::size_t(state.selection)]);
            case ControlKind::Edit: return "\"" + platform::ShiftJisForShowing(state.text) + "\"";
            case ControlKind::MultiLineEdit: {
                // Counts newlines, plus one for a non-empty text: "a\r\nb" and "a\n" are both 2
                // lines, "" is 0.
                std::size_t lines = state.text.empty() ? 0 : 1;
                for (char c : state.text) lines += c == '\n';
                return std::to_string(lines) + " line(s), opens your editor";
            }
            default: return {};
        }
    }

    // OK and Cancel may be missing from the template; then the English fallback is shown.
    std::string ButtonText(int item, const char* fallback) const {
        const ControlState* state = Control(item);
        return state ? platform::ShiftJisForShowing(state->text) : std::string(fallback);
    }

    void Show() {
        std::string out = "\n== " + platform::ShiftJisForShowing(dialog_.caption) + " ==\n";
        const char* lastHeading = nullptr;
        for (std::size_t i = 0; i < changeable_.size(); ++i) {
            const TemplateControl& control = *changeable_[i];
            // A heading is printed once, above the first control of a run that shares it, and the
            // controls under a heading are indented by two spaces.
            if (control.heading && !SameHeading(control.heading, lastHeading))
                out += platform::ShiftJisForShowing(control.heading) + "\n";
            lastHeading = control.heading;
            std::string label = platform::ShiftJisForShowing(control.label);
            out += std::string(control.heading ? "  " : "") + std::to_string(i + 1) + ") ";
            out += IsButton(control.kind) ? ValueOf(control) + " " + label
                                          : (label.empty() ? "" : label + ": ") + ValueOf(control);
            out += IsEnabled(control.id) ? "\n" : "  (disabled)\n";
        }
        // OK and Cancel are offered as o and c whether or not the template has them.
        out += "o) " + ButtonText(kOkCommand, "OK") + (IsEnabled(kOkCommand) ? "" : " (disabled)") + "   c) " +
               ButtonText(kCancelCommand, "Cancel") + "\n";
        io_.Write(out);
    }

    void Command(int item, int notification) {
        // Every notification to the logic passes through here in the Open stage of
        // RunDialogHandler.
        RunDialogHandler(*this, logic_, DialogStage::Open, [&] { return logic_.OnCommand(*this, item, notification); });
    }

    void PressOk() {
        // A disabled OK is refused here, so the logic gets no click that a disabled button could
        // not give.
        if (!IsEnabled(kOkCommand)) {
            io_.Write("OK is disabled: the dialog does not accept the entries as they are; change them first.\n");
            return;
        }
        Command(kOkCommand, kButtonClicked);
        // An OK that ends with any code other than kDone is reported, so the user knows the
        // entries were not kept.
        if (EndCode() && *EndCode() != kDone)
            io_.Write("Not saved: the dialog ended with code " + std::to_string(*EndCode()) + " after OK.\n");
    }

    void Change(const TemplateControl& control) {
        if (!IsEnabled(control.id)) {
            io_.Write(LabelOrNumber(control) + " is disabled and cannot be changed now.\n");
            return;
        }
        switch (control.kind) {
            case ControlKind::RadioButton: ClickRadio(control); break;
            case ControlKind::CheckBox: AskCheck(control); break;
            case ControlKind::DropDownList: AskItem(control); break;
            case ControlKind::Edit: AskText(control); break;
            case ControlKind::MultiLineEdit:
                // The logic hears of a multi-line edit only when the editor returned a changed
                // text.
                if (EditInEditor(control) == EditorOutcome::Changed) Command(control.id, kEditChanged);
                break;
            default: break;
        }
    }

    // For prompts and messages: a control without a label of its own (the name box of a record
    // editor) goes by the heading of its group box, which also states what it takes.
    std::string LabelOrNumber(const TemplateControl& control) const {
        std::string label = platform::ShiftJisForShowing(control.label);
        if (label.empty() && control.heading) label = platform::ShiftJisForShowing(control.heading);
        return label.empty() ? "This entry" : "\"" + label + "\"";
    }

    // As a click on an automatic radio button: it is checked, the others of its group not.
    void ClickRadio(const TemplateControl& control) {
        std::span<const TemplateControl> all = dialog_.controls;
        // The control's position in the template comes from pointer arithmetic, which holds
        // because changeable_ points into dialog_.controls.
        std::size_t index = std::size_t(&control - all.data());
        // The group runs from the nearest control at or before this one with groupStart up to just
        // before the next one with groupStart. With groupStart on 2 and 5 of controls 0..6, a
        // click on 3 clears the radio buttons among 2..4.
        std::size_t first = index, last = index;
        while (first > 0 && !all[first].groupStart) --first;
        while (last + 1 < all.size() && !all[last + 1].groupStart) ++last;
        for (std::size_t i = first; i <= last; ++i)
            if (all[i].kind == ControlKind::RadioButton) SetChecked(all[i].id, false);
        // Checked and notified even when it was already checked.
        SetChecked(control.id, true);
        Command(control.id, kButtonClicked);
    }

    void AskCheck(const TemplateControl& control) {
        bool checked = IsChecked(control.id);
        io_.Write(platform::ShiftJisForShowing(control.label) + " [y/n] (now " + (checked ? "yes" : "no") + ", empty keeps it): ");
        std::string answer;
        if (!io_.ReadLine(answer)) return;
        answer = Lower(answer);
        bool yes = IsYes(answer);
        if (!yes && answer != "n" && answer != "no") {
            if (!answer.empty()) io_.Write("Answer y or n; nothing changed.\n");
            return;
        }
        // Answering the current state changes nothing and sends no notification.
        if (yes == checked) return;
        SetChecked(control.id, yes);
        Command(control.id, kButtonClicked);
    }

    void AskItem(const TemplateControl& control) {
        const ControlState& state = StateOf(control);
        std::string out = platform::ShiftJisForShowing(control.label) + ":\n";
        for (std::size_t i = 0; i < state.items.size(); ++i)
            out += "  " + std::to_string(i + 1) + ") " + ShowItem(state.items[i]) +
                   (int(i) == state.selection ? "  (chosen)" : "") + "\n";
        io_.Write(out + "Number of the item (empty keeps the choice): ");
        std::string answer;
        if (!io_.ReadLine(answer) || answer.empty()) return;
        std::optional<std::size_t> index = ChosenIndex(answer, state.items.size());
        if (!index) {
            io_.Write("No item " + answer + "; nothing changed.\n");
            return;
        }
        // ChosenIndex returns only an index below items.size(), so the selection is taken as
        // given.
        SelectComboItem(control.id, int(*index));
        Command(control.id, kSelectionChanged);
    }

    void AskText(const TemplateControl& control) {
        io_.Write(LabelOrNumber(control) + " is now " + ValueOf(control) + "; type the new text: ");
        std::string answer;
        if (!io_.ReadLine(answer)) return;
        std::string text, problem;
        // A typed line that has no Shift-JIS form is refused before the state changes.
        if (!platform::UserTextToShiftJis(answer, text, problem)) {
            io_.Write("Not taken: " + problem + ".\n");
            return;
        }
        SetFromUser(StateOf(control), text);
        Command(control.id, kEditChanged);
    }

    EditorOutcome EditInEditor(const TemplateControl& control) {
        // Works on a copy, so the control keeps its text unless the editor returns Changed.
        std::string text = StateOf(control).text;
        EditorOutcome outcome = EditInUsersEditor(text, io_);
        if (outcome == EditorOutcome::Changed) SetFromUser(StateOf(control), text);
        return outcome;
    }

    // An edit box takes no more bytes than its limit, as a Windows edit box stops taking keys.
    void SetFromUser(ControlState& state, const std::string& text) {
        // A limit of 0 keeps the text whole; otherwise CutToBytes shortens it, and any shortening
        // is reported with the kept size.
        state.text = std::string(state.limit ? CutToBytes(text, state.limit) : text);
        if (state.text.size() < text.size())
            io_.Write("Cut to " + std::to_string(state.text.size()) + " bytes: the field takes no more.\n");
    }

    // A dialog that is one text and its buttons (the comment editor): the editor is the dialog.
    // Saving a changed text is OK, anything else Cancel.
    void RunEditorOnly(const TemplateControl& control) {
        EditorOutcome outcome = EditInEditor(control);
        if (outcome == EditorOutcome::Changed) {
            Command(control.id, kEditChanged);
            // The logic may already have ended the dialog on the change; otherwise saving counts
            // as pressing OK.
            if (!EndCode()) PressOk();
            return;
        }
        if (outcome == EditorOutcome::Unchanged) io_.Write("The text was not changed: cancelled.\n");
        // Both an unchanged edit and a refused edit end in the Cancel command, handled by the
        // logic.
        Command(kCancelCommand, kButtonClicked);
    }

    void EndOfInput() {
        io_.Write("\nEnd of input: cancelled.\n");
        // Cancel is sent first; OnClose runs only if Cancel did not end the dialog.
        Command(kCancelCommand, kButtonClicked);
        if (!EndCode()) RunDialogHandler(*this, logic_, DialogStage::Open, [&] {
            logic_.OnClose(*this);
            return true;
        });
        if (!EndCode()) End(kCancelled);  // a logic that ignores both must not keep the dialog open
    }

    const DialogTemplate& dialog_;
    DialogLogic& logic_;
    TerminalIo& io_;
    std::vector<const TemplateControl*> changeable_;  // numbered 1, 2, ... in template order
    bool opened_ = false;
};

std::int32_t TerminalDialogView::Run() {
    // OnInit runs in the Opening stage, and opened_ is set only after it returns, so a throw
    // during it is reported as Opening.
    RunDialogHandler(*this, logic_, DialogStage::Opening, [&] {
        logic_.OnInit(*this);
        return true;
    });
    opened_ = true;
    // A dialog whose only numbered control is an enabled multi-line edit opens the editor at once
    // instead of the list. If that did not end the dialog, the loop below still runs.
    if (!EndCode() && changeable_.size() == 1 && changeable_[0]->kind == ControlKind::MultiLineEdit &&
        IsEnabled(changeable_[0]->id))
        RunEditorOnly(*changeable_[0]);
    while (!EndCode()) {
        // Checked before prompting so that the end of input is handled once, by EndOfInput, which
        // always leaves an end code.
        if (io_.Ended()) {
            EndOfInput();
            break;
        }
        Show();
        io_.Write("Number to change, o for OK, c for Cancel: ");
        std::string answer;
        // ReadLine returns false only once the input has ended, so the next pass sees Ended() and
        // cancels.
        if (!io_.ReadLine(answer)) continue;
        answer = Lower(answer);
        // Parsed before the letters are compared; o and c are not numbers, so the two readings
        // cannot clash.
        std::optional<std::size_t> index = ChosenIndex(answer, changeable_.size());
        if (answer == "o" || answer == "ok") {
            PressOk();
        } else if (answer == "c" || answer == "cancel") {
            Command(kCancelCommand, kButtonClicked);
        } else if (index) {
            Change(*changeable_[*index]);
        } else if (!answer.empty()) {
            io_.Write("Type a number of the list, o or c.\n");
        }
    }
    // The loop exits only with an end code set, so the dereference holds.
    return *EndCode();
}

}  // namespace

std::int32_t RunTerminalDialog(const DialogTemplate& dialog, DialogLogic& logic, TerminalIo& io) noexcept {
    // The logic's handlers have their barrier in the view; this one is for the view's own work
    // (its controls, its prompts): an end the logic has chosen stands, else its failure code.
    std::optional<TerminalDialogView> view;
    try {
        // Built inside the try so that a throw from the constructor is caught too; view then stays
        // empty and the Opening failure code is returned.
        view.emplace(dialog, logic, io);
        return view->Run();
    } catch (...) {
        // An end code set before the throw wins over the failure code.
        if (view && view->EndCode()) return *view->EndCode();
        return logic.FailureCode(view && view->Opened() ? DialogStage::Open : DialogStage::Opening);
    }
}

}  // namespace pellan::dialogs
