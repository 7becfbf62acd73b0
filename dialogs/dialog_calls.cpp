/*
 * Routes the two dialog exports to their logic. The config dialog is built over the plug-in's
 * choice table, settings table, ini file and settings. The edit dialog picks its editor from the
 * family variant in the descriptor, with std::visit choosing the matching Edit overload.
 */
#include "dialogs/dialog_calls.h"

#include "dialogs/comment_editor.h"
#include "dialogs/config_dialog.h"
#include "frame/family.h"

#include <string>
#include <variant>

namespace pellan {

namespace {

// EditDialog of each family, modal on the caller's thread: the comment editor over the replay's
// USER blocks, or the versus plug-in's own record editor.
std::int32_t Edit(const PluginDescriptor& plugin, const UserBlockTraits& traits, const PluginState& state,
                  void* owner, const std::string& path) {
    // The editor is a local of this frame and serves the whole modal run, since RunModalDialog
    // returns only with the code the dialog ended with.
    CommentEditor editor(path, traits.format);
    return dialogs::RunModalDialog(state.module, plugin.dialogs.editTemplate, owner, editor);
}

std::int32_t Edit(const PluginDescriptor& plugin, const VersusTraits& traits, const PluginState& state, void* owner,
                  const std::string& path) {
    return traits.edit(state.module, plugin.dialogs.editTemplate, owner, path);
}

}  // namespace

std::int32_t OpenConfigDialog(const PluginDescriptor& plugin, PluginState& state, void* owner) {
    ConfigDialog dialog(plugin.dialogs.choices, plugin.settings, state.ini, state.settings);
    return dialogs::RunModalDialog(state.module, plugin.dialogs.configTemplate, owner, dialog);
}

std::int32_t OpenEditDialog(const PluginDescriptor& plugin, const PluginState& state, void* owner, const char* path) {
    // A null path becomes an empty string, so both Edit overloads always receive a std::string.
    const std::string file = path ? path : "";
    return std::visit([&](const auto& traits) { return Edit(plugin, traits, state, owner, file); }, plugin.family);
}

std::int32_t EditorCannotOpen(const PluginDescriptor& plugin) noexcept {
    // Only versus plug-ins answer 2; every other family answers the dialog call's failure value.
    return std::holds_alternative<VersusTraits>(plugin.family) ? kCannotRead : kDialogFailed;
}

}  // namespace pellan
