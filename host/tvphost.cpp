// tvphost: loads plug-in files the way the host program does and prints what they answer.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "host/file_system.h"
#include "host/plugin_library.h"
#include "host/plugin_listing.h"
#include "host/probe.h"
#include "host/report_output.h"

using namespace pellan;
using namespace pellan::host;

namespace {

constexpr int kUsageError = 64;
constexpr int kMissingPath = 2;
constexpr int kPluginLoadError = 3;
constexpr int kNoDialog = 4;

const char* const kUsage =
    "usage: tvphost [options] [PATH...]\n"
    "Without PATH: every plug-in's revision, information strings and columns.\n"
    "With PATH (replay files or folders): for each plug-in, a table of the files it accepts.\n"
    "  --plugins DIR   load every *.tvp file in DIR (default: the folder of tvphost)\n"
    "  --plugin FILE   load this plug-in file (may be repeated; replaces --plugins)\n"
    "  --format F      table (default), csv or json\n"
    "  --details       also print both details texts of every file (on when a PATH is a file)\n"
    "  --probe         print a byte-exact record of every answer, to compare two builds\n"
    "  --settings [PLUGIN]  open the configuration dialog of PLUGIN (e.g. varesk), or of each plug-in\n"
    "  --edit          open the edit dialog of each plug-in for each PATH file it accepts\n"
    "Dialogs exit with 0 saved, 1 cancelled, 2 file unreadable, 3 saving failed, 4 no dialog. On Linux they\n"
    "run on the terminal: standard input must be one, or PELLAN_DIALOG_FD must name a descriptor with the answers.\n";

struct Options {
    std::string pluginFolder;
    std::vector<std::string> pluginFiles;
    std::vector<std::string> paths;
    Format format = Format::Table;
    bool details = false;
    bool probe = false;
    bool settings = false;
    std::string settingsPlugin;  // empty: every plug-in
    bool edit = false;
};

bool EndsWithTvp(const std::string& name) {
    return name.size() > 4 && (name.compare(name.size() - 4, 4, ".tvp") == 0 || name.compare(name.size() - 4, 4, ".TVP") == 0);
}

int ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--plugins" && hasValue) {
            options.pluginFolder = argv[++i];
        } else if (arg == "--plugin" && hasValue) {
            options.pluginFiles.push_back(argv[++i]);
        } else if (arg == "--format" && hasValue) {
            std::string f = argv[++i];
            if (f == "table") options.format = Format::Table;
            else if (f == "csv") options.format = Format::Csv;
            else if (f == "json") options.format = Format::Json;
            else {
                std::fprintf(stderr, "tvphost: unknown format '%s' (table, csv or json)\n", f.c_str());
                return kUsageError;
            }
        } else if (arg == "--details") {
            options.details = true;
        } else if (arg == "--probe") {
            options.probe = true;
        } else if (arg == "--settings") {
            options.settings = true;
            if (hasValue && argv[i + 1][0] != '-') options.settingsPlugin = argv[++i];
        } else if (arg == "--edit") {
            options.edit = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "tvphost: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return kUsageError;
        } else {
            options.paths.push_back(arg);
        }
    }
    return -1;
}

// Exit codes of the dialog options, the worst of all dialogs opened.
constexpr int kDialogCancelled = 1;
constexpr int kDialogUnreadable = 2;
constexpr int kDialogSaveFailed = 3;

// Prints what a dialog export answered and gives the exit code it stands for.
int ReportDialog(const std::string& plugin, const char* dialog, const std::string& path, std::int32_t code) {
    struct Meaning {
        std::int32_t code;
        const char* text;
        int exitCode;
    };
    static const Meaning kMeanings[] = {
        {kDone, "saved", 0},
        {kCancelled, "cancelled, closed or not saved", kDialogCancelled},
        {kCannotRead, "the file cannot be read or is not this plug-in's", kDialogUnreadable},
        {kSaveFailed, "saving failed", kDialogSaveFailed},
        {kDialogFailed, "no dialog", kNoDialog},
    };
    const Meaning* meaning = nullptr;
    for (const Meaning& m : kMeanings)
        if (m.code == code) meaning = &m;
    std::printf("%s: %s%s%s: %d %s\n", plugin.c_str(), dialog, path.empty() ? "" : " ", path.c_str(), int(code),
                meaning ? meaning->text : "unknown end code");
    std::fflush(stdout);
    return meaning ? meaning->exitCode : kNoDialog;
}

// The exit code that says more: no dialog, then a failed save, an unreadable file, a cancel.
int Worse(int a, int b) {
    auto rank = [](int code) { return code == kNoDialog ? 4 : code == kDialogSaveFailed ? 3 : code == kDialogUnreadable ? 2 : code; };
    return rank(a) >= rank(b) ? a : b;
}

struct LoadedPlugin {
    std::unique_ptr<PluginLibrary> library;
    PluginDescription description;
};

// The most leading bytes any plug-in's test reads; a plug-in that claims more than a replay
// header could need is asked by path instead.
std::size_t LeadingBytesToRead(const std::vector<LoadedPlugin>& plugins) {
    constexpr std::int32_t kMostLeadingBytes = 4096;
    std::int32_t most = 0;
    for (const LoadedPlugin& plugin : plugins)
        if (plugin.description.leadingBytes <= kMostLeadingBytes) most = std::max(most, plugin.description.leadingBytes);
    return std::size_t(most);
}

// "varesk", "varesk.tvp" or any case of them names the plug-in file varesk.tvp.
bool NamesPlugin(const std::string& wanted, const std::string& file) {
    auto lower = [](std::string text) {
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::string name = lower(file), want = lower(wanted);
    return name == want || name == want + ".tvp";
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes as on Linux: UTF-8 text with LF line ends, never translated.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    Options options;
    if (int done = ParseArguments(argc, argv, options); done >= 0) return done;

    // Paths are made absolute before any plug-in loads: some make the host's folder current.
    std::vector<std::string> files;
    for (const std::string& path : options.paths) {
        FileFacts facts = FactsOf(path);
        if (!facts.exists) {
            std::fprintf(stderr, "tvphost: no such file or folder: %s\n", path.c_str());
            return kMissingPath;
        }
        std::string absolute = AbsolutePath(path);
        if (facts.isDirectory) {
            for (const std::string& file : FilesIn(absolute)) files.push_back(file);
        } else {
            files.push_back(absolute);
            options.details = true;
        }
    }

    std::vector<std::string> pluginFiles;
    for (const std::string& file : options.pluginFiles) {
        if (!FactsOf(file).exists) {
            std::fprintf(stderr, "tvphost: no such plug-in file: %s\n", file.c_str());
            return kPluginLoadError;
        }
        pluginFiles.push_back(AbsolutePath(file));
    }
    if (pluginFiles.empty()) {
        std::string folder = options.pluginFolder.empty() ? ProgramFolder() : options.pluginFolder;
        if (!FactsOf(folder).isDirectory) {
            std::fprintf(stderr, "tvphost: no such plug-in folder: %s\n", folder.c_str());
            return kPluginLoadError;
        }
        for (const std::string& file : FilesIn(AbsolutePath(folder)))
            if (EndsWithTvp(file)) pluginFiles.push_back(file);
        if (pluginFiles.empty()) {
            std::fprintf(stderr, "tvphost: no *.tvp plug-in files in %s\n", folder.c_str());
            return kPluginLoadError;
        }
    }

    // Every plug-in is loaded before any file is read: the listing opens each file once for its
    // facts and as many leading bytes as the most wanting plug-in's test reads.
    std::vector<LoadedPlugin> plugins;
    for (const std::string& file : pluginFiles) {
        auto plugin = std::make_unique<PluginLibrary>(file);
        std::string error = plugin->Error();
        std::optional<PluginDescription> description;
        if (plugin->Loaded()) description = Describe(*plugin, file, error);
        if (!description) {
            std::fprintf(stderr, "tvphost: cannot load plug-in %s: %s\n", file.c_str(), error.c_str());
            return kPluginLoadError;
        }
        plugins.push_back(LoadedPlugin{std::move(plugin), std::move(*description)});
    }
    std::vector<FileHead> heads;
    heads.reserve(files.size());
    if (!options.probe && !options.settings && !options.edit) {
        std::size_t leadingBytes = LeadingBytesToRead(plugins);
        for (const std::string& path : files) heads.push_back(ReadFileHead(path, leadingBytes));
    }

    std::vector<PluginReport> reports;
    ListingPrinter listing(options.format, options.details, stdout);
    int dialogExit = 0;
    int dialogsRun = 0;
    for (LoadedPlugin& loaded : plugins) {
        PluginLibrary& plugin = *loaded.library;
        const PluginDescription& description = loaded.description;
        if (options.probe) {
            Probe(plugin, description, files, stdout);
            continue;
        }
        if (options.settings || options.edit) {
            if (options.settings && (options.settingsPlugin.empty() || NamesPlugin(options.settingsPlugin, description.file))) {
                dialogExit = Worse(dialogExit, ReportDialog(description.file, "ConfigDialog", "", plugin.ConfigDialog(nullptr)));
                ++dialogsRun;
            }
            if (options.edit)
                for (const std::string& path : files)
                    if (Accepts(plugin, path)) {
                        std::int32_t code = plugin.EditDialog(nullptr, path.c_str());
                        dialogExit = Worse(dialogExit, ReportDialog(description.file, "EditDialog", path, code));
                        ++dialogsRun;
                    }
            continue;
        }
        if (options.paths.empty()) {
            reports.push_back(PluginReport{description, {}});
            continue;
        }
        listing.BeginPlugin(description);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!MayAccept(plugin, description, heads[i], files[i])) continue;
            std::optional<ListedFile> row = ListFile(plugin, description, files[i], heads[i].facts, listing.WantsDetails());
            if (row) listing.Row(*row);
        }
        listing.EndPlugin();
    }
    if (options.settings || options.edit) {
        if (dialogsRun == 0) {
            std::fprintf(stderr, options.settings && !options.settingsPlugin.empty()
                                     ? "tvphost: no plug-in named %s\n"
                                     : "tvphost: no plug-in accepts the files given%s\n",
                         options.settingsPlugin.c_str());
            return kNoDialog;
        }
        if (dialogExit == kNoDialog)
            std::fprintf(stderr,
#ifdef _WIN32
                         "tvphost: a dialog could not be opened.\n"
#else
                         "tvphost: a dialog could not be opened. On Linux dialogs run on the terminal: standard input\n"
                         "must be a terminal, or PELLAN_DIALOG_FD must name a descriptor that holds the answers.\n"
#endif
            );
        return dialogExit;
    }
    if (options.probe) return 0;
    if (options.paths.empty())
        PrintDescriptions(options.format, reports, stdout);
    else
        listing.Finish();
    return 0;
}
