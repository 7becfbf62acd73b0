#pragma once
// What the pty tests of the plug-ins' own dialogs share: UTF-8 expectations whatever the
// literals compile to, and a copy of a plug-in in a test folder whose dialog export runs in
// the child of a PtySession.
#include <filesystem>
#include <string>

#include "host/plugin_library.h"
#include "tests/support/test_support.h"

namespace pellan::testing {

// What the terminal shows is UTF-8, whatever the literals of a test are compiled to.
inline std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// A copy of the plug-in in a folder of its own, so that its settings file is the test's.
inline std::string CopyPlugin(const TempDir& folder, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path copy = folder.Path() / (name + ".tvp");
    fs::copy_file(fs::path(PELLAN_PLUGIN_DIR) / (name + ".tvp"), copy, fs::copy_options::overwrite_existing);
    return copy.string();
}

// The exports' end codes, cut to an exit status.
inline int OpenConfig(const std::string& plugin) {
    host::PluginLibrary library(plugin);
    return library.ConfigDialog ? library.ConfigDialog(nullptr) & 0xFF : 100;
}

inline int OpenEditor(const std::string& plugin, const std::string& replay) {
    host::PluginLibrary library(plugin);
    return library.EditDialog ? library.EditDialog(nullptr, replay.c_str()) & 0xFF : 100;
}

}  // namespace pellan::testing
