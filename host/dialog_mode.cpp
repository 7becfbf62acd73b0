/*
 * Runs the plug-ins' configuration and edit dialogs for tvphost and folds their end codes into one
 * exit code. RunDialogs walks the loaded plug-ins in order, opening each one's ConfigDialog when
 * settings are asked, then its EditDialog for each file it accepts. Each dialog runs as a file
 * step, so an exception ends only that dialog. ReportDialog prints each end code with its meaning
 * and maps it to an exit code, and Worse keeps the one that says most. When no dialog ran, the
 * exit is 4 with a line saying why.
 */
#include "host/dialog_mode.h"

#include <cstdint>
#include <cstdio>

#include "host/console.h"
#include "host/exit_codes.h"
#include "host/file_step.h"
#include "host/text_encoding.h"
#include "util/path.h"

namespace pellan::host {

namespace {

// Exit codes 1 to 4 of a dialog, with 0 for saved; Worse ranks them by their number, so a higher
// one says more.
constexpr int kDialogCancelled = 1;
constexpr int kDialogUnreadable = 2;
constexpr int kDialogSaveFailed = 3;
constexpr int kNoDialog = 4;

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
    // An end code that matches no entry leaves meaning null: the line says "unknown end code" and
    // the exit code is kNoDialog.
    const Meaning* meaning = nullptr;
    for (const Meaning& m : kMeanings)
        if (m.code == code) meaning = &m;
    // ConfigDialog has no path, so the space before it is dropped, giving "<plug-in>:
    // ConfigDialog: <code> <text>".
    PrintUtf8(stdout, "%s: %s%s%s: %d %s\n", plugin.c_str(), dialog, path.empty() ? "" : " ", PathToUtf8(path).c_str(),
              int(code), meaning ? meaning->text : "unknown end code");
    // Flushed at once so each line is out before the next dialog, which may use the terminal,
    // starts.
    std::fflush(stdout);
    return meaning ? meaning->exitCode : kNoDialog;
}

// The exit code that says more: no dialog, then a failed save, an unreadable file, a cancel.
int Worse(int a, int b) {
    // The rank equals the code for 0 to 4, e.g. Worse(1, 2) gives 2 (unreadable over cancelled); a
    // tie keeps a.
    auto rank = [](int code) { return code == kNoDialog ? 4 : code == kDialogSaveFailed ? 3 : code == kDialogUnreadable ? 2 : code; };
    return rank(a) >= rank(b) ? a : b;
}

// "varesk", "varesk.tvp" or any case of them names the plug-in file varesk.tvp.
bool NamesPlugin(const std::string& wanted, const std::string& file) {
    return EqualsIgnoringCase(PluginName(file), PluginName(wanted));
}

// Called only when the worst code of the dialogs that ran is kNoDialog.
void ExplainNoDialog() {
    WriteUtf8(stderr,
#ifdef _WIN32
              "tvphost: a dialog could not be opened.\n"
#else
              "tvphost: a dialog could not be opened. On Linux dialogs run on the terminal: standard input\n"
              "must be a terminal, or PELLAN_DIALOG_FD must name a descriptor that holds the answers.\n"
#endif
    );
}

}  // namespace

int RunDialogs(PluginSet& plugins, const std::vector<std::string>& files, const DialogRequest& request) {
    int exitCode = 0;
    // Counts dialogs that opened or were meant to; zero at the end means nothing matched the
    // request.
    int dialogsRun = 0;
    // A dialog whose step ended in an exception counts as run: it was meant to open.
    auto runStep = [&](const std::string& plugin, const char* dialog, const std::string& path, auto step) {
        if (!RunFileStep(plugin, dialog, path, step)) {
            // kExitStepFailed is 3, so an exception ranks like a failed save, below kNoDialog.
            exitCode = Worse(exitCode, kExitStepFailed);
            ++dialogsRun;
        }
    };
    for (LoadedPlugin& loaded : plugins.loaded) {
        PluginLibrary& plugin = *loaded.library;
        const std::string& name = loaded.description.file;
        // An empty settingsPlugin asks for every plug-in's configuration dialog.
        if (request.settings && (request.settingsPlugin.empty() || NamesPlugin(request.settingsPlugin, name))) {
            runStep(name, "ConfigDialog", "", [&] {
                exitCode = Worse(exitCode, ReportDialog(name, "ConfigDialog", "", plugin.ConfigDialog(nullptr)));
                ++dialogsRun;
            });
        }
        // With both requested, each plug-in's edit dialogs follow its own configuration dialog,
        // plug-in by plug-in.
        if (!request.edit) continue;
        for (const std::string& path : files)
            runStep(name, "EditDialog", path, [&] {
                // A file the plug-in does not accept opens nothing and is not counted, so if no
                // plug-in accepts any file dialogsRun stays zero.
                if (!Accepts(plugin, path)) return;
                exitCode = Worse(exitCode, ReportDialog(name, "EditDialog", path, plugin.EditDialog(nullptr, path.c_str())));
                ++dialogsRun;
            });
    }
    if (dialogsRun == 0) {
        // A named settings plug-in that matched nothing is blamed first, even when edit dialogs
        // were also asked.
        if (request.settings && !request.settingsPlugin.empty())
            PrintUtf8(stderr, "tvphost: no plug-in named %s\n", request.settingsPlugin.c_str());
        else
            WriteUtf8(stderr, "tvphost: no plug-in accepts the files given\n");
        return kNoDialog;
    }
    if (exitCode == kNoDialog) ExplainNoDialog();
    return exitCode;
}

}  // namespace pellan::host
