#pragma once
// A dialog view without a window: the controls in memory (dialogs::DialogState), where any item
// exists once a call changes it (the logic runs here without a template), plus what the tests
// read back: the fonts given, the focus, every Yes/No question (answered with answerYes) and
// how often End was called.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dialogs/terminal/dialog_state.h"

namespace pellan::testing {

class FakeDialogView final : public dialogs::DialogState {
public:
    // Each call that changes an item first makes it, empty, when it is not there yet.
    void SetItemText(int item, std::string_view text) override {
        Make(item);
        DialogState::SetItemText(item, text);
        unstorable.erase(item);
    }
    ControlText ItemText(int item) const override {
        auto found = unstorable.find(item);
        if (found != unstorable.end()) return {{}, found->second};
        return DialogState::ItemText(item);
    }
    void SetChecked(int item, bool checked) override {
        Make(item);
        DialogState::SetChecked(item, checked);
    }
    void EnableItem(int item, bool enabled) override {
        Make(item);
        DialogState::EnableItem(item, enabled);
    }
    void LimitText(int item, std::size_t bytes) override {
        Make(item);
        DialogState::LimitText(item, bytes);
    }
    void ClearComboItems(int item) override {
        Make(item);
        DialogState::ClearComboItems(item);
    }
    void AddComboItem(int item, std::string_view text) override {
        Make(item);
        DialogState::AddComboItem(item, text);
    }
    void SelectComboItem(int item, int index) override {
        Make(item);
        DialogState::SelectComboItem(item, index);
    }
    void SetItemFont(int item, const dialogs::FontDescription& font) override { fonts[item] = &font; }
    void FocusItem(int item) override { focus_ = item; }
    bool AskYesNo(std::string_view text, std::string_view caption) override {
        questions.emplace_back(std::string(caption) + ": " + std::string(text));
        return answerYes;
    }
    void ShowWarning(std::string_view text, std::string_view caption) override {
        warnings.emplace_back(std::string(caption) + ": " + std::string(text));
    }
    void End(std::int32_t code) override {
        ++endCalls;
        DialogState::End(code);
    }

    // Checks item and unchecks the other buttons of its group, as a click on an automatic
    // radio button does.
    void Click(int item, const std::vector<int>& group) {
        for (int other : group) SetChecked(other, false);
        SetChecked(item, true);
    }
    // The items that are checked, in increasing order.
    std::vector<int> Checked() const {
        std::vector<int> on;
        for (int item : made_)
            if (IsChecked(item)) on.push_back(item);
        return on;
    }
    void UncheckAll() {
        for (int item : Checked()) SetChecked(item, false);
    }
    // The control FocusItem named last; none when the dialog left the focus to the system.
    std::optional<int> Focus() const { return focus_; }
    // The bytes an edit box takes; 0 for no limit.
    std::size_t TextLimit(int item) const {
        const dialogs::ControlState* state = Control(item);
        return state ? state->limit : 0;
    }
    // The items of a drop-down list; none for a list nothing filled.
    std::vector<std::string> ComboItems(int item) const {
        const dialogs::ControlState* state = Control(item);
        return state ? state->items : std::vector<std::string>{};
    }

    std::map<int, const dialogs::FontDescription*> fonts;  // the description each control's font was made from
    // A box that holds a character without a Shift-JIS form, as a Win32 box can (the user typed
    // it): item and that character, until the box's text is set again.
    std::map<int, char32_t> unstorable;
    std::vector<std::string> questions;  // every AskYesNo, as "caption: text"
    std::vector<std::string> warnings;   // every ShowWarning, as "caption: text"
    bool answerYes = false;
    int endCalls = 0;

private:
    void Make(int item) {
        AddControl(item, {});
        made_.insert(item);
    }

    std::set<int> made_;  // in increasing order
    std::optional<int> focus_;
};

}  // namespace pellan::testing
