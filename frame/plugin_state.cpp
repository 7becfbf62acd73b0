#include "frame/plugin_state.h"

#include "frame/family.h"
#include "platform/host_directory.h"

#include <variant>

namespace pellan {

PluginState& State() {
    static PluginState state;
    return state;
}

void AttachPlugin(const PluginDescriptor& plugin, platform::ModuleHandle module) {
    // The folder on which a settings path that is not a full one is based.
    const std::string baseDirectory = plugin.usesHostDirectory ? MakeHostDirectoryCurrent() : platform::CurrentDirectory();
    PluginState& state = State();
    state.module = module;
    LoadSettings(plugin.settings, module, baseDirectory, state.ini, state.settings);
    std::visit([&](const auto& traits) { AttachFamily(traits, state); }, plugin.family);
}

void AttachWithDefaults(const PluginDescriptor& plugin, platform::ModuleHandle module) noexcept {
    PluginState& state = State();
    state.module = module;
    state.ini = IniFile{};          // no settings file: reads give the defaults, writes do nothing
    state.versions = VersionTable{};
    ReadSettings(plugin.settings, state.ini, state.settings);
}

}  // namespace pellan
