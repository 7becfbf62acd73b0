#pragma once
// The process-wide state of a loaded plug-in: set while the library is attached, read by every
// call, changed only by the configuration dialog.
#include "frame/plugin_descriptor.h"
#include "frame/settings.h"
#include "platform/dialog_box.h"
#include "platform/module.h"
#include "versus/version_table.h"

namespace pellan {

struct PluginState {
    platform::ModuleHandle module = nullptr;
    IniFile ini;
    PluginSettings settings;
    // The comment editor's font (USER-block plug-ins), made once at load and never deleted.
    platform::FontHandle editorFont = nullptr;
    // The date-to-version table of the versus plug-ins, read once at load after the settings.
    VersionTable versions;
};

PluginState& State();

// Runs once when the library is attached to the process: the module handle is kept, then the
// settings are read (after the host's directory becomes the current directory, where the
// plug-in does that), then the family's part: the comment editor's font (USER-block plug-ins)
// or the version table (versus plug-ins). The two parts fail on their own: settings that
// cannot be read leave the defaults and no settings file, a family part that fails leaves no
// font or an empty version table (every version "Unknown"), and neither touches the other.
void AttachPlugin(const PluginDescriptor& plugin, platform::ModuleHandle module) noexcept;

}  // namespace pellan
