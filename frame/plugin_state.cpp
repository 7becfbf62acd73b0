#include "frame/plugin_state.h"

#include "frame/call_barrier.h"
#include "frame/family.h"
#include "platform/host_directory.h"

#include <variant>

namespace pellan {

namespace {

// Written once by the entry point, before any export can be called.
platform::ModuleHandle g_module = nullptr;

void LoadSettingsOf(const PluginDescriptor& plugin, PluginState& state) {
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

void RememberModule(platform::ModuleHandle module) noexcept { g_module = module; }

PluginState LoadPluginState(const PluginDescriptor& plugin, platform::ModuleHandle module) noexcept {
    PluginState state;
    state.module = module;
    if (!CallOrAnswer(false, [&] { LoadSettingsOf(plugin, state); return true; })) UseDefaultSettings(plugin, state);
    if (!CallOrAnswer(false, [&] {
            std::visit([&](const auto& traits) { LoadFamilyFiles(traits, state); }, plugin.family);
            return true;
        }))
        state.versions = VersionTable{};
    return state;
}

PluginState& LoadedState(const PluginDescriptor& plugin) noexcept {
    // Initialised at the first call only; the compiler's guard (-fthreadsafe-statics, which
    // needs no std::mutex, so it also serves the win32 thread model of mingw) makes a second
    // thread wait for the first one's load.
    static PluginState state = LoadPluginState(plugin, g_module);
    return state;
}

}  // namespace pellan
