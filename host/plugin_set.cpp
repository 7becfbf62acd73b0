/*
 * Finds the plug-in files to run and loads each into a PluginLibrary, keeping only those that
 * Describe accepts. FindPluginFiles prefers files named by the caller and otherwise searches a
 * folder. LoadPlugins takes that list and counts each failure it reports.
 */
#include "host/plugin_set.h"

#include <cstdio>

#include "host/console.h"
#include "host/file_system.h"
#include "host/text_encoding.h"
#include "util/system_path.h"

namespace pellan::host {

namespace {

bool IsPluginFile(const std::string& path) { return EqualsIgnoringCase(ExtensionPart(path), "tvp"); }

void ReportNotLoaded(const std::string& file, const std::string& reason) {
    PrintUtf8(stderr, "tvphost: cannot load plug-in %s: %s\n", PathToUtf8(file).c_str(), reason.c_str());
}

// The *.tvp files of folder; none when it is no folder.
std::vector<std::string> PluginFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    // A missing path and a plain file both give an empty list here, so callers need no separate
    // check.
    if (!FactsOf(folder).isDirectory) return files;
    for (const std::string& file : FilesIn(AbsolutePath(folder)))
        if (IsPluginFile(file)) files.push_back(file);
    return files;
}

}  // namespace

std::optional<std::vector<std::string>> FindPluginFiles(const std::vector<std::string>& given, const std::string& folder) {
    std::vector<std::string> files;
    // A given file that does not exist is kept as typed, so LoadPlugins reports it under that
    // name.
    for (const std::string& file : given) files.push_back(FactsOf(file).exists ? AbsolutePath(file) : file);
    if (!files.empty()) return files;
    std::string where = folder;
    if (where.empty()) {
        // The release puts tvphost in tools\, one folder below the plug-ins.
        where = ProgramFolder();
        if (PluginFilesIn(where).empty()) {
            const std::string above = SystemDirectoryPart(where);
            // The parent is used only when it holds plug-ins. Comparing it with where keeps a
            // folder whose parent part is itself from being searched twice.
            if (!above.empty() && above != where && !PluginFilesIn(above).empty()) where = above;
        }
    }
    if (!FactsOf(where).isDirectory) {
        PrintUtf8(stderr, "tvphost: no such plug-in folder: %s\n", PathToUtf8(where).c_str());
        return std::nullopt;
    }
    files = PluginFilesIn(where);
    if (files.empty()) {
        PrintUtf8(stderr, "tvphost: no *.tvp plug-in files in %s\n", PathToUtf8(where).c_str());
        return std::nullopt;
    }
    return files;
}

PluginSet LoadPlugins(const std::vector<std::string>& files) {
    PluginSet plugins;
    for (const std::string& file : files) {
        if (!FactsOf(file).exists) {
            ReportNotLoaded(file, "no such file");
            ++plugins.failed;
            continue;
        }
        auto library = std::make_unique<PluginLibrary>(file);
        // The library's error is read first so that it is the one reported when loading failed;
        // Describe replaces it only when it runs and fails.
        std::string error = library->Error();
        std::optional<PluginDescription> description;
        if (library->Loaded()) description = Describe(*library, file, error);
        if (!description) {
            ReportNotLoaded(file, error);
            ++plugins.failed;
            continue;
        }
        // The library stays behind a unique_ptr, so its address does not move when loaded grows.
        plugins.loaded.push_back(LoadedPlugin{std::move(library), std::move(*description)});
    }
    return plugins;
}

}  // namespace pellan::host
