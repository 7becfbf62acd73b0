#pragma once
// The plug-ins tvphost runs with: the files named by --plugin, or every *.tvp file in a folder,
// each loaded and described the way the host program does it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/plugin_library.h"
#include "host/plugin_listing.h"

namespace pellan::host {

struct LoadedPlugin {
    std::unique_ptr<PluginLibrary> library;
    PluginDescription description;
};

struct PluginSet {
    std::vector<LoadedPlugin> loaded;
    std::size_t failed = 0;  // plug-in files that did not load, each named on standard error
};

// The plug-in files: those given (made absolute when they exist), else every *.tvp file in
// folder, or, when folder is empty, in tvphost's own folder, else in the folder above it (the
// release puts tvphost.exe in tools\ below the plug-ins). None, with the reason on standard
// error, when there is no such folder or it holds no plug-in file.
std::optional<std::vector<std::string>> FindPluginFiles(const std::vector<std::string>& given, const std::string& folder);
// Loads and describes each file; one that does not load is named on standard error with the
// reason and left out.
PluginSet LoadPlugins(const std::vector<std::string>& files);

}  // namespace pellan::host
