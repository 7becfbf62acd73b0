#pragma once
// The controls of a dialog held in memory: texts, check states, enabled, text limits, the items
// and selection of drop-down lists, the control given the focus, and the code the dialog was
// ended with. The terminal view
// adds the prompt loop to it, the unit tests' fake view what the tests read back. What is left
// to them: fonts and the Yes/No warning.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_view.h"

namespace pellan::dialogs {

struct ControlState {
    std::string text;  // Shift-JIS, as every text of the logic
    bool checked = false;
    bool enabled = true;
    std::size_t limit = 0;  // bytes an edit box takes; 0: no limit
    std::vector<std::string> items;
    int selection = -1;
};

class DialogState : public DialogView {
public:
    // The terminal takes only texts that have a Shift-JIS form (terminal_dialog.cpp and the
    // editor session refuse the others as they are typed), so every text here is storable.
    ControlText ItemText(int item) const override;
    void SetItemText(int item, std::string_view text) override;
    bool IsChecked(int item) const override;
    void SetChecked(int item, bool checked) override;
    void EnableItem(int item, bool enabled) override;
    void LimitText(int item, std::size_t bytes) override;
    void ClearComboItems(int item) override;
    void AddComboItem(int item, std::string_view text) override;
    int ComboSelection(int item) const override;
    void SelectComboItem(int item, int index) override;
    std::string ComboItemText(int item, int index) const override;
    // The terminal has no caret to put anywhere: the focus is the Win32 view's alone.
    void FocusItem(int) override {}
    // The first code wins: the dialog is over once it has one.
    void End(std::int32_t code) override;

    bool IsEnabled(int item) const;
    std::optional<std::int32_t> EndCode() const { return endCode_; }
    // Null for an item the dialog does not have.
    ControlState* Control(int item);
    const ControlState* Control(int item) const;

protected:
    DialogState() = default;
    ~DialogState() = default;
    // A control of the template with its text; the first of several with one id keeps it. Calls
    // that name an item no AddControl made do nothing and read as empty.
    void AddControl(int item, std::string_view text);

private:
    std::map<int, ControlState> controls_;
    std::optional<std::int32_t> endCode_;
};

}  // namespace pellan::dialogs
