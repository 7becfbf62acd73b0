#pragma once
// A dialog view without a window: controls are entries of maps that the tests set and read,
// and End records the code. Radio buttons behave as automatic ones when clicked through Click.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_view.h"

namespace pellan::testing {

class FakeDialogView final : public DialogView {
public:
    std::string ItemText(int item) const override {
        auto found = texts.find(item);
        return found == texts.end() ? std::string() : found->second;
    }
    void SetItemText(int item, std::string_view text) override { texts[item] = std::string(text); }
    bool IsChecked(int item) const override {
        auto found = checks.find(item);
        return found != checks.end() && found->second;
    }
    void SetChecked(int item, bool checked) override { checks[item] = checked; }
    void SetItemFont(int item, platform::FontHandle font) override { fonts[item] = font; }
    void EnableItem(int item, bool enabled) override { disabled[item] = !enabled; }
    bool IsEnabled(int item) const {
        auto found = disabled.find(item);
        return found == disabled.end() || !found->second;
    }
    void LimitText(int item, std::size_t bytes) override { limits[item] = bytes; }
    void ClearComboItems(int item) override {
        combos[item].clear();
        selections[item] = -1;
    }
    void AddComboItem(int item, std::string_view text) override { combos[item].emplace_back(text); }
    int ComboSelection(int item) const override {
        auto found = selections.find(item);
        return found == selections.end() ? -1 : found->second;
    }
    // As CB_SETCURSEL: an index outside the list selects nothing.
    void SelectComboItem(int item, int index) override {
        const auto& items = combos[item];
        selections[item] = index >= 0 && std::size_t(index) < items.size() ? index : -1;
    }
    std::string ComboItemText(int item, int index) const override {
        auto found = combos.find(item);
        if (found == combos.end() || index < 0 || std::size_t(index) >= found->second.size()) return {};
        return found->second[std::size_t(index)];
    }
    bool AskYesNo(std::string_view text, std::string_view caption) override {
        questions.emplace_back(std::string(caption) + ": " + std::string(text));
        return answerYes;
    }
    void End(std::int32_t code) override {
        ++endCalls;
        endCode = code;
    }

    // Checks item and unchecks the other buttons of its group, as a click on an automatic
    // radio button does.
    void Click(int item, const std::vector<int>& group) {
        for (int other : group) checks[other] = false;
        checks[item] = true;
    }
    // The items that are checked, in increasing order.
    std::vector<int> Checked() const {
        std::vector<int> on;
        for (const auto& [item, checked] : checks)
            if (checked) on.push_back(item);
        return on;
    }

    std::map<int, std::string> texts;
    std::map<int, bool> checks;
    std::map<int, platform::FontHandle> fonts;
    std::map<int, bool> disabled;
    std::map<int, std::size_t> limits;
    mutable std::map<int, std::vector<std::string>> combos;
    std::map<int, int> selections;
    std::vector<std::string> questions;  // every AskYesNo, as "caption: text"
    bool answerYes = false;
    std::optional<std::int32_t> endCode;
    int endCalls = 0;
};

}  // namespace pellan::testing
