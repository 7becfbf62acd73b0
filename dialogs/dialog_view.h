#pragma once
// A dialog's logic sees its window only through DialogView: the Win32 view maps it onto a real
// dialog built from the plug-in's template (dialogs/win32), the terminal view onto the same
// template's controls held in memory and a prompt loop (dialogs/terminal), and the unit tests
// onto a fake that holds the same in-memory state (tests/unit/fake_dialog_view.h). The logic
// itself is a DialogLogic that the view's dialog runner (RunModalDialog) calls on opening, on
// every command and when the dialog is closed with its close box.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/modal_dialog.h"

namespace pellan {

// The commands of the OK and Cancel buttons (IDOK, IDCANCEL; also Return and Escape).
constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;
// Notification codes of OnCommand: an edit box's text changed (EN_CHANGE), a click (BN_CLICKED),
// a drop-down list's selection changed (CBN_SELCHANGE).
constexpr int kEditChanged = 0x0300;
constexpr int kButtonClicked = 0;
constexpr int kSelectionChanged = 1;

// The text of a control as Shift-JIS (code page 932), the form every text of the logic has. A
// control can hold a character that code page 932 has no form for (the Win32 controls hold
// UTF-16, and an IME types 𠮷 or an emoji): such a text cannot be stored and is never handed on
// with the character replaced. Then text is empty and unstorable is the first such character
// (its Unicode code point).
struct ControlText {
    std::string text;
    std::optional<char32_t> unstorable;

    bool Storable() const { return !unstorable; }
};

class DialogView {
public:
    // The text of a control, whole. Texts set with SetItemText and the other calls that take a
    // text are Shift-JIS too.
    virtual ControlText ItemText(int item) const = 0;
    virtual void SetItemText(int item, std::string_view text) = 0;
    virtual bool IsChecked(int item) const = 0;
    virtual void SetChecked(int item, bool checked) = 0;
    // Gives the control a font made after font for the DPI of the dialog's window, without
    // redrawing it. The font lives as long as the dialog: it is deleted once the dialog and its
    // controls are gone (where there are no fonts, the call does nothing).
    virtual void SetItemFont(int item, const dialogs::FontDescription& font) = 0;
    // Puts the keyboard focus on the control when the dialog opens; in an edit box the caret
    // stands after the last character, nothing selected. Without this call the dialog opens
    // with the focus on its first tab stop.
    virtual void FocusItem(int item) = 0;
    virtual void EnableItem(int item, bool enabled) = 0;
    // Limits what the user can type into an edit box: in bytes on the terminal, in characters
    // in the Win32 controls (UTF-16); the one limited box takes single-byte characters only.
    virtual void LimitText(int item, std::size_t bytes) = 0;

    // Drop-down lists: items in the order added; a selection of -1 means none.
    virtual void ClearComboItems(int item) = 0;
    virtual void AddComboItem(int item, std::string_view text) = 0;
    virtual int ComboSelection(int item) const = 0;
    virtual void SelectComboItem(int item, int index) = 0;
    // The text of the item at index; empty when there is no such item. Items are the texts the
    // logic added, so they always have a Shift-JIS form; one that had none would read as empty.
    virtual std::string ComboItemText(int item, int index) const = 0;

    // A warning with Yes and No, No the default, owned by the dialog: true for Yes.
    virtual bool AskYesNo(std::string_view text, std::string_view caption) = 0;
    // A warning with OK only, owned by the dialog: why an edit was not saved.
    virtual void ShowWarning(std::string_view text, std::string_view caption) = 0;
    // Ends the modal dialog; the dialog call returns code.
    virtual void End(std::int32_t code) = 0;

protected:
    ~DialogView() = default;
};

// Where a dialog was when one of its handlers failed: opening (nothing shown, nothing written
// yet) or open (after a command or the close box; a save under way kept the replay's bytes).
enum class DialogStage { Opening, Open };

class DialogLogic {
public:
    virtual void OnInit(DialogView& view) = 0;
    // A command of a control (its id and notification code); false leaves it to the system.
    virtual bool OnCommand(DialogView& view, int item, int notification) = 0;
    virtual void OnClose(DialogView& view) = 0;
    // The code the dialog ends with when a handler fails at that stage: the code it gives when
    // it cannot open, or when it did not save.
    virtual std::int32_t FailureCode(DialogStage stage) const = 0;

protected:
    ~DialogLogic() = default;
};

// The barrier of a dialog procedure: runs one handler of logic (which gives what the procedure
// answers the system); when it throws, the dialog ends with the logic's code for that stage and
// the exception goes no further, since no system frame below may be unwound.
template <class Handler>
bool RunDialogHandler(DialogView& view, const DialogLogic& logic, DialogStage stage, Handler&& handler) noexcept {
    try {
        return handler();
    } catch (...) {
        view.End(logic.FailureCode(stage));
        return true;
    }
}

}  // namespace pellan
