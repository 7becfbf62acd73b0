#pragma once
// The two dialog exports for any descriptor: each builds the dialog's logic and shows the
// plug-in's template through the view's dialog runner (modal_dialog.h).
#include <cstdint>

#include "frame/plugin_descriptor.h"
#include "frame/plugin_state.h"

namespace pellan {

// 0 after OK (the settings are stored and in effect), 6 after Cancel or the close box, or the
// failure value of the dialog call when no dialog can be created.
std::int32_t OpenConfigDialog(const PluginDescriptor& plugin, PluginState& state, void* owner);

// The family's editor. USER-block plug-ins: the comment editor; 0 saved, 6
// cancelled, closed or not saved. Versus plug-ins: the record editor; 0 saved, 2 not a replay
// of the game, 3 not saved, 6 cancelled or closed.
std::int32_t OpenEditDialog(const PluginDescriptor& plugin, const PluginState& state, void* owner, const char* path);

// What EditDialog answers when its editor cannot even be opened: DialogBoxParamA's failure
// value for the comment editor, 2 for the record editors (as when the replay cannot be read).
std::int32_t EditorCannotOpen(const PluginDescriptor& plugin) noexcept;

}  // namespace pellan
