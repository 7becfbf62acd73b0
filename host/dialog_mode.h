#pragma once
// --settings and --edit: the plug-ins' dialogs, each end code printed with its meaning.
#include <string>
#include <vector>

#include "host/plugin_set.h"

namespace pellan::host {

struct DialogRequest {
    bool settings = false;
    std::string settingsPlugin;  // empty: every plug-in's configuration dialog
    bool edit = false;           // the edit dialog of each plug-in for each file it accepts
};

// Exit code, the worst of all dialogs opened: 0 saved, 1 cancelled, 2 file unreadable, 3 saving
// failed, 4 no dialog (also when none was to open).
int RunDialogs(PluginSet& plugins, const std::vector<std::string>& files, const DialogRequest& request);

}  // namespace pellan::host
