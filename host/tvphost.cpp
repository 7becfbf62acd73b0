// tvphost: loads plug-in files the way the host program does and prints what they answer, and
// converts old-format Mistgale replays in bulk.
#include <cstdio>
#include <exception>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "host/console.h"
#include "host/conversion_mode.h"
#include "host/dialog_mode.h"
#include "host/exit_codes.h"
#include "host/file_step.h"
#include "host/file_system.h"
#include "host/listing_mode.h"
#include "host/plugin_set.h"
#include "host/probe.h"
#include "host/text_encoding.h"
#include "pellan_version.h"

using namespace pellan;
using namespace pellan::host;

namespace {

// Printed for --help, and after the message for an unknown option or a bad combination.
const char* const kUsage =
    "usage: tvphost [options] [PATH...]\n"
    "Without PATH: every plug-in's revision, information strings and columns.\n"
    "With PATH (replay files or folders): for each plug-in that accepts some, a table of its files.\n"
    "  --plugins DIR   load every *.tvp file in DIR (default: the folder of tvphost, else the\n"
    "                  folder above it, where the release keeps the plug-ins beside tools\\)\n"
    "  --plugin FILE   load this plug-in file (may be repeated; replaces --plugins)\n"
    "  --format F      table (default), csv or json\n"
    "  --wide          on a terminal too, every column of every file in one table per plug-in, however wide\n"
    "                  (otherwise a table fits the terminal: cells cut with \"…\", or a block of lines per file)\n"
    "  --output DIR    with --format csv: write one DIR/<plug-in>.csv per plug-in (UTF-8 with a byte-order\n"
    "                  mark, CR LF); needed when the files of more than one plug-in are listed\n"
    "  --details       also print both details texts of every file (on when a PATH is a file)\n"
    "  --probe         print a byte-exact record of every answer, to compare two builds\n"
    "  --settings [PLUGIN]  open the configuration dialog of PLUGIN (e.g. varesk), or of each plug-in\n"
    "  --edit          open the edit dialog of each plug-in for each PATH file it accepts\n"
    "  --convert       convert every old-format Mistgale replay among PATH to the new format, as the replay\n"
    "                  editor's conversion box does (no plug-in is loaded)\n"
    "  --dry-run       with --convert: list what would be converted and write nothing\n"
    "  --version       print the version of pellan that tvphost belongs to\n"
    "Listings exit with 3 when a plug-in file did not load (the others are listed), --convert with 3 when a\n"
    "replay could not be converted (it keeps every byte), and both with 2 when a PATH does not exist.\n"
    "Dialogs exit with 0 saved, 1 cancelled, 2 file unreadable, 3 saving failed, 4 no dialog. On Linux they\n"
    "run on the terminal: standard input must be one, or PELLAN_DIALOG_FD must name a descriptor with the answers.\n";

// Filled by ParseArguments and checked by CheckOptions; FilesToRead later changes details, and
// PrepareOutputFolder changes outputFolder.
struct Options {
    std::string pluginFolder;
    std::vector<std::string> pluginFiles;
    std::vector<std::string> paths;
    Format format = Format::Table;
    bool details = false;
    bool wide = false;
    bool probe = false;
    bool settings = false;
    std::string settingsPlugin;  // empty: every plug-in
    bool edit = false;
    std::string outputFolder;
    bool convert = false;
    bool dryRun = false;
};

// Returns the exit code to stop with (0 for --help or --version, kExitUsage for a bad argument) or
// -1 to go on. An option that needs a value but comes last fails hasValue and falls through to the
// unknown-option branch, so a trailing "--format" is reported as an unknown option.
int ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            WriteUtf8(stdout, kUsage);
            // Stops at once: any later argument is neither parsed nor checked.
            return 0;
        } else if (arg == "--version") {
            PrintUtf8(stdout, "tvphost (pellan) %s\n", PELLAN_VERSION);
            return 0;
        } else if (arg == "--plugins" && hasValue) {
            // A repeated --plugins keeps the last folder, while each --plugin adds one more file.
            options.pluginFolder = argv[++i];
        } else if (arg == "--plugin" && hasValue) {
            options.pluginFiles.push_back(argv[++i]);
        } else if (arg == "--format" && hasValue) {
            std::string f = argv[++i];
            if (f == "table") options.format = Format::Table;
            else if (f == "csv") options.format = Format::Csv;
            else if (f == "json") options.format = Format::Json;
            else {
                PrintUtf8(stderr, "tvphost: unknown format '%s' (table, csv or json)\n", f.c_str());
                return kExitUsage;
            }
        } else if (arg == "--wide") {
            options.wide = true;
        } else if (arg == "--details") {
            options.details = true;
        } else if (arg == "--probe") {
            options.probe = true;
        } else if (arg == "--settings") {
            options.settings = true;
            // Any next argument not starting with '-' is taken as the plug-in name, so "--settings
            // file.rep" reads file.rep as a plug-in; paths must come before --settings.
            if (hasValue && argv[i + 1][0] != '-') options.settingsPlugin = argv[++i];
        } else if (arg == "--edit") {
            options.edit = true;
        } else if (arg == "--output" && hasValue) {
            options.outputFolder = argv[++i];
        } else if (arg == "--convert") {
            options.convert = true;
        } else if (arg == "--dry-run") {
            options.dryRun = true;
        } else if (!arg.empty() && arg[0] == '-') {
            PrintUtf8(stderr, "tvphost: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return kExitUsage;
        } else {
            options.paths.push_back(arg);
        }
    }
    return -1;
}

// Options that do not go together: a message and exit 64, or -1.
int CheckOptions(const Options& options) {
    // Only the first combination that fails is reported, in the order tested below.
    const char* problem = nullptr;
    bool otherMode = options.probe || options.settings || options.edit;
    if (options.dryRun && !options.convert) problem = "--dry-run goes with --convert";
    else if (options.convert && (otherMode || options.paths.empty()))
        problem = "--convert takes the replay files and folders to convert, and no --probe, --settings or --edit";
    else if (!options.outputFolder.empty() && (options.format != Format::Csv || options.paths.empty() || otherMode))
        problem = "--output goes with --format csv and the files to list";
    if (!problem) return -1;
    PrintUtf8(stderr, "tvphost: %s\n%s", problem, kUsage);
    return kExitUsage;
}

// The files of the paths given, made absolute before any plug-in loads (some make the host's
// folder the current one): a folder gives the files in it, and a file named itself turns the
// details texts on. None when a path does not exist.
std::optional<std::vector<std::string>> FilesToRead(Options& options) {
    // The first missing path ends the whole run, even when the others exist.
    std::vector<std::string> files;
    for (const std::string& path : options.paths) {
        FileFacts facts = FactsOf(path);
        if (!facts.exists) {
            PrintUtf8(stderr, "tvphost: no such file or folder: %s\n", PathToUtf8(path).c_str());
            return std::nullopt;
        }
        // The path is made absolute here because a plug-in that loads later may change the current
        // folder.
        std::string absolute = AbsolutePath(path);
        if (facts.isDirectory) {
            std::vector<std::string> inFolder = FilesIn(absolute);
            files.insert(files.end(), std::make_move_iterator(inFolder.begin()), std::make_move_iterator(inFolder.end()));
        } else {
            files.push_back(absolute);
            // Any single file among the paths turns the details on for every file listed,
            // including those from folders.
            options.details = true;
        }
    }
    return files;
}

// The folder of --output, made when missing and named absolutely, for the same reason.
bool PrepareOutputFolder(Options& options) {
    if (options.outputFolder.empty()) return true;
    if (!MakeFolder(options.outputFolder)) {
        PrintUtf8(stderr, "tvphost: cannot make the folder %s\n", PathToUtf8(options.outputFolder).c_str());
        return false;
    }
    // The folder is made relative to the current folder and then named absolutely, before any
    // plug-in can change that folder.
    options.outputFolder = AbsolutePath(options.outputFolder);
    return true;
}

}  // namespace

namespace {

// The order matters: the arguments are checked and the paths resolved before anything is loaded,
// so a bad option or a missing path exits without loading any plug-in. --convert needs no plug-in
// at all, and the other modes need at least one to load.
int RunTvphost(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes as on Linux: UTF-8 text with LF line ends, never translated.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    Options options;
    // A value of 0 or more is the code to exit with now.
    if (int done = ParseArguments(argc, argv, options); done >= 0) return done;
    if (int done = CheckOptions(options); done >= 0) return done;
    std::optional<std::vector<std::string>> files = FilesToRead(options);
    if (!files) return kExitMissingPath;
    // The conversion returns before the output folder is prepared or any plug-in is looked for.
    if (options.convert) return RunConversion(*files, options.dryRun, stdout);
    if (!PrepareOutputFolder(options)) return kExitCannotWriteOutput;

    // The one step every other mode shares: the plug-ins, loaded before any file is read.
    std::optional<std::vector<std::string>> pluginFiles = FindPluginFiles(options.pluginFiles, options.pluginFolder);
    if (!pluginFiles) return kExitPluginNotLoaded;
    PluginSet plugins = LoadPlugins(*pluginFiles);
    // Exits only when no plug-in loaded; when some fail, the run goes on with the rest, as the
    // usage text describes.
    if (plugins.loaded.empty()) return kExitPluginNotLoaded;

    // --probe takes precedence over --settings and --edit when both are given.
    if (options.probe) return RunProbe(plugins, *files, stdout);
    if (options.settings || options.edit)
        return RunDialogs(plugins, *files, {options.settings, options.settingsPlugin, options.edit});
    // --wide skips measuring standard output and passes a default Screen instead.
    Screen screen = options.wide ? Screen{} : ScreenOf(stdout);
    // The first field is true when any PATH was given, which selects tables of files over the
    // plug-ins' own information.
    return RunListing(plugins, *files,
                      {!options.paths.empty(), options.format, options.details, options.outputFolder, screen});
}

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    try {
        code = RunTvphost(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("tvphost: there was not enough memory; a replay being saved kept every byte\n", stderr);
        return kExitOutOfMemory;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tvphost: stopped by an error: %s\n", e.what());
        return kExitStepFailed;
    } catch (...) {
        std::fprintf(stderr, "tvphost: stopped by an error: %s\n", kUnknownException);
        return kExitStepFailed;
    }
    // A listing that did not reach its file or pipe whole (a full disk) is no success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("tvphost: standard output could not be written\n", stderr);
        // A failure code from the run is kept; only a run that would have exited with 0 becomes
        // kExitCannotWriteOutput.
        return code == 0 ? kExitCannotWriteOutput : code;
    }
    return code;
}
