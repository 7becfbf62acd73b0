#pragma once
// The process-wide state of a loaded plug-in: the module is remembered by the entry point, the
// settings and the version table are loaded at the first call that needs them; the state is
// read by every call and changed only by the configuration dialog.
#include "frame/plugin_descriptor.h"
#include "frame/settings.h"
#include "platform/module.h"
#include "versus/version_table.h"

namespace pellan {

struct PluginState {
    platform::ModuleHandle module = nullptr;
    IniFile ini;
    PluginSettings settings;
    // The date-to-version table of the versus plug-ins (empty for the others).
    VersionTable versions;
};

// All the entry point does (DllMain, or the constructor on Linux): it remembers which module
// the plug-in is. It reads no file and makes no window object, since it runs under the
// loader's lock, where such calls can deadlock or find their libraries not yet initialised.
void RememberModule(platform::ModuleHandle module) noexcept;

// The state, loaded once, at the first call (LoadPluginState with the remembered module); later
// calls get the same state, whatever the files are by then. Safe when calls come from several
// threads: the load runs under the guard of a function-local static.
PluginState& LoadedState(const PluginDescriptor& plugin) noexcept;

// The module's state as its files are now: the settings are read (after the host's directory
// becomes the current directory, where the plug-in does that), then the family's files (the
// version table of the versus plug-ins). The two parts fail on their own: settings that cannot
// be read leave the defaults and no settings file, a version table that cannot be loaded is
// empty (every version "Unknown"), and neither touches the other.
PluginState LoadPluginState(const PluginDescriptor& plugin, platform::ModuleHandle module) noexcept;

}  // namespace pellan
