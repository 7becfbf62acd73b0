/*
 * Keeps each dialog control's state in a map keyed by item id and answers the DialogView calls
 * from it, so a derived view only adds its controls with AddControl and does its own prompting.
 * Every accessor goes through Control, which yields null for an id never added. For such an id the
 * setters do nothing and the getters return empty text, unchecked or selection -1, while IsEnabled
 * reports true.
 */
#include "dialogs/terminal/dialog_state.h"

namespace pellan::dialogs {

ControlState* DialogState::Control(int item) {
    auto found = controls_.find(item);
    return found == controls_.end() ? nullptr : &found->second;
}

// Shares the one lookup of the non-const overload; the cast only reaches that find, and the
// pointer handed back is const again.
const ControlState* DialogState::Control(int item) const { return const_cast<DialogState*>(this)->Control(item); }

void DialogState::AddControl(int item, std::string_view text) {
    // try_emplace leaves an existing entry untouched, so a second AddControl with the same id
    // keeps the first text.
    auto [control, added] = controls_.try_emplace(item);
    if (added) control->second.text = std::string(text);
}

ControlText DialogState::ItemText(int item) const {
    const ControlState* state = Control(item);
    return {state ? state->text : std::string(), std::nullopt};
}

void DialogState::SetItemText(int item, std::string_view text) {
    if (ControlState* state = Control(item)) state->text = std::string(text);
}

bool DialogState::IsChecked(int item) const {
    const ControlState* state = Control(item);
    return state && state->checked;
}

void DialogState::SetChecked(int item, bool checked) {
    if (ControlState* state = Control(item)) state->checked = checked;
}

void DialogState::EnableItem(int item, bool enabled) {
    if (ControlState* state = Control(item)) state->enabled = enabled;
}

bool DialogState::IsEnabled(int item) const {
    const ControlState* state = Control(item);
    // An unknown item reads as enabled, so a button id the template lacks (such as OK) does not
    // block the user.
    return !state || state->enabled;
}

void DialogState::LimitText(int item, std::size_t bytes) {
    if (ControlState* state = Control(item)) state->limit = bytes;
}

void DialogState::ClearComboItems(int item) {
    if (ControlState* state = Control(item)) {
        state->items.clear();
        // Emptying the list also drops the selection, so the selection cannot point at a removed
        // item.
        state->selection = -1;
    }
}

void DialogState::AddComboItem(int item, std::string_view text) {
    if (ControlState* state = Control(item)) state->items.emplace_back(text);
}

int DialogState::ComboSelection(int item) const {
    const ControlState* state = Control(item);
    return state ? state->selection : -1;
}

void DialogState::SelectComboItem(int item, int index) {
    ControlState* state = Control(item);
    if (!state) return;
    // As CB_SETCURSEL: an index outside the list selects nothing.
    state->selection = index >= 0 && std::size_t(index) < state->items.size() ? index : -1;
}

std::string DialogState::ComboItemText(int item, int index) const {
    const ControlState* state = Control(item);
    // With two items, index 2 or -1 gives an empty string, as does an unknown item.
    if (!state || index < 0 || std::size_t(index) >= state->items.size()) return {};
    return state->items[std::size_t(index)];
}

void DialogState::End(std::int32_t code) {
    // End(1) followed by End(2) leaves EndCode at 1.
    if (!endCode_) endCode_ = code;
}

}  // namespace pellan::dialogs
