#include "frame/plugin_state.h"

#include "frame/family.h"
#include "platform/host_directory.h"

#include <variant>

namespace pellan {

PluginState& State() {
    static PluginState state;
    return state;
}

namespace {
std::string HostDirectoryBase() { return HostDirectory(); }
std::string CurrentDirectoryBase() { return platform::CurrentDirectory(); }
}  // namespace

void AttachPlugin(const PluginDescriptor& plugin, platform::ModuleHandle module) {
    if (plugin.usesHostDirectory) HostDirectory();
    PluginState& state = State();
    state.module = module;
    LoadSettings(plugin.settings, module, plugin.usesHostDirectory ? HostDirectoryBase : CurrentDirectoryBase, state.ini,
                 state.settings);
    std::visit([&](const auto& traits) { AttachFamily(traits, state); }, plugin.family);
}

}  // namespace pellan
