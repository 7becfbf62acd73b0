#pragma once
// The configuration dialog: one procedure for every plug-in, driven by the plug-in's table of
// choice controls (frame/dialog_layout.h).
#include <cstdint>
#include <span>

#include "frame/dialog_layout.h"
#include "frame/settings.h"
#include "dialogs/dialog_view.h"

namespace pellan {

class ConfigDialog final : public DialogLogic {
public:
    // OK writes the plug-in's keys through ini and then stores the chosen values in settings;
    // when the file cannot be written the values stay as they were and the dialog ends with
    // FailureCode(DialogStage::Open), 6: not saved.
    ConfigDialog(std::span<const SettingChoice> choices, const SettingsTable& settingsTable, const IniFile& ini,
                 PluginSettings& settings)
        : choices_(choices), settingsTable_(settingsTable), ini_(ini), settings_(settings) {}

    void OnInit(DialogView& view) override;
    bool OnCommand(DialogView& view, int item, int notification) override;
    void OnClose(DialogView& view) override;
    // DialogBoxParamA's failure value when opening failed, 6 (not saved) afterwards.
    std::int32_t FailureCode(DialogStage stage) const override;

private:
    std::span<const SettingChoice> choices_;
    const SettingsTable& settingsTable_;
    const IniFile& ini_;
    PluginSettings& settings_;
};

}  // namespace pellan
