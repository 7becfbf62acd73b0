#include "dialogs/config_dialog.h"

#include "frame/plugin_calls.h"

namespace pellan {

namespace {

// A group of radio buttons gives the position of the first checked one, the last position
// when none of the others is checked; a check box gives 1 when checked.
std::int32_t ChosenValue(const DialogView& view, const SettingChoice& choice) {
    std::size_t count = choice.Count();
    if (count == 1) return view.IsChecked(choice.items[0]) ? 1 : 0;
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (view.IsChecked(choice.items[i])) return std::int32_t(i);
    return std::int32_t(count - 1);
}

}  // namespace

std::size_t SettingChoice::Count() const {
    std::size_t count = 0;
    while (count < items.size() && items[count] != 0) ++count;
    return count;
}

void ConfigDialog::OnInit(DialogView& view) {
    for (const SettingChoice& choice : choices_) {
        std::int32_t value = settings_[choice.key];
        std::size_t count = choice.Count();
        if (count == 1) {
            if (value != 0) view.SetChecked(choice.items[0], true);
        } else if (value >= 0 && std::size_t(value) < count) {
            view.SetChecked(choice.items[std::size_t(value)], true);
        }
    }
}

bool ConfigDialog::OnCommand(DialogView& view, int item, int) {
    if (item == kOkCommand) {
        PluginSettings chosen = settings_;
        for (const SettingChoice& choice : choices_) chosen[choice.key] = ChosenValue(view, choice);
        // Written first: the values in effect change only once the file holds them. A save
        // that fails ends the dialog as not saved; a key written before the one that failed
        // gets its value in effect back, so that the next load reads what is in effect now.
        if (!SaveSettings(settingsTable_, ini_, chosen)) {
            SaveSettings(settingsTable_, ini_, settings_);
            view.End(FailureCode(DialogStage::Open));
            return true;
        }
        settings_ = chosen;
        view.End(kDone);
        return true;
    }
    if (item == kCancelCommand) {
        view.End(kCancelled);
        return true;
    }
    return false;
}

void ConfigDialog::OnClose(DialogView& view) { view.End(kCancelled); }

std::int32_t ConfigDialog::FailureCode(DialogStage stage) const {
    return stage == DialogStage::Opening ? kDialogFailed : kCancelled;
}

}  // namespace pellan
