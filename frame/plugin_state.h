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

// Runs once when the library is attached to the process: the host's directory becomes the
// current directory (where the plug-in does that), the module handle is kept, the settings are
// read, and then the family's part: the comment editor's font (USER-block plug-ins) or the
// version table (versus plug-ins).
void AttachPlugin(const PluginDescriptor& plugin, platform::ModuleHandle module);
// What an attach that failed half-way leaves: the module, the default settings, no settings
// file and no version table, so that every later call answers as with a fresh install.
void AttachWithDefaults(const PluginDescriptor& plugin, platform::ModuleHandle module) noexcept;

}  // namespace pellan
