// Linux dialogs: the plug-in's templates (tables generated from its resource script) shown by
// the terminal view. A dialog reads the terminal only when standard input is one, or from the
// descriptor the caller names on purpose; anybody else gets DialogBoxParamA's failure value at
// once, so that no script or test waits for an answer that never comes. No fonts are made
// (the terminal view ignores them).
#include <unistd.h>

#include <vector>

#include "dialogs/modal_dialog.h"
#include "dialogs/terminal/dialog_template.h"
#include "dialogs/terminal/terminal_dialog.h"
#include "dialogs/terminal/terminal_io.h"

namespace pellan::dialogs {

namespace {

std::vector<DialogTemplate>& Templates() {
    static std::vector<DialogTemplate> templates;
    return templates;
}

}  // namespace

bool RegisterDialogTemplates(std::span<const DialogTemplate> templates) {
    for (const DialogTemplate& dialog : templates) Templates().push_back(dialog);
    return true;
}

const DialogTemplate* FindDialogTemplate(int id) {
    const std::vector<DialogTemplate>& templates = Templates();
    for (auto it = templates.rbegin(); it != templates.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

std::int32_t RunModalDialog(platform::ModuleHandle, int templateId, void*, DialogLogic& logic) {
    const DialogTemplate* dialog = FindDialogTemplate(templateId);
    std::optional<int> input = DialogInput();
    if (!dialog || !input) return kDialogFailed;
    TerminalIo io(*input, STDERR_FILENO);
    return RunTerminalDialog(*dialog, logic, io);
}

}  // namespace pellan::dialogs
