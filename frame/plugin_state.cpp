#include "frame/plugin_state.h"

#include "frame/call_barrier.h"
#include "frame/family.h"
#include "platform/host_directory.h"

#include <variant>

namespace pellan {

PluginState& State() {
    static PluginState state;
    return state;
}

namespace {

void AttachSettings(const PluginDescriptor& plugin, PluginState& state) {
    // The folder on which a settings path that is not a full one is based.
    const std::string baseDirectory = plugin.usesHostDirectory ? MakeHostDirectoryCurrent() : platform::CurrentDirectory();
    LoadSettings(plugin.settings, state.module, baseDirectory, state.ini, state.settings);
}

// No settings file: reads give the defaults, and a save fails.
void UseDefaultSettings(const PluginDescriptor& plugin, PluginState& state) noexcept {
    state.ini = IniFile{};
    ReadSettings(plugin.settings, state.ini, state.settings);
}

}  // namespace

void AttachPlugin(const PluginDescriptor& plugin, platform::ModuleHandle module) noexcept {
    PluginState& state = State();
    state.module = module;
    if (!CallOrAnswer(false, [&] { AttachSettings(plugin, state); return true; })) UseDefaultSettings(plugin, state);
    if (!CallOrAnswer(false, [&] {
            std::visit([&](const auto& traits) { AttachFamily(traits, state); }, plugin.family);
            return true;
        }))
        state.versions = VersionTable{};
}

}  // namespace pellan
