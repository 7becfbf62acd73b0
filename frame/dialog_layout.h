#pragma once
// What a plug-in's descriptor tells its dialogs: the template numbers and the controls of the
// configuration dialog. Each setting key is chosen by a group of radio buttons (the button at
// position v stands for the value v) or, for ZeroDelete, by one check box.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "frame/settings.h"

namespace pellan {

// The controls that choose one setting: the radio buttons in value order, or the one check box.
// Unused places are 0.
struct SettingChoice {
    SettingKey key;
    std::array<std::int32_t, 3> items;

    std::size_t Count() const;
};

// What a plug-in's dialogs need: the template numbers and the controls of the configuration
// dialog.
struct DialogLayout {
    std::int32_t configTemplate;  // 103 in the new generation, 101 in the others
    std::span<const SettingChoice> choices;
    std::int32_t editTemplate;    // the comment editor (102) or the game's record editor (102)
};

}  // namespace pellan
