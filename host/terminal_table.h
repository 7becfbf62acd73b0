#pragma once
// One plug-in's files laid out for a terminal: no line wider than the terminal. The files are
// grouped by folder and each folder is named once above its table; the widest cells (usually
// the comment) are cut with "…" until the table fits. When it cannot fit with every heading
// whole and every cell at least a few columns wide, each file is shown as a block of
// "label: value" lines instead.
#include <string>

#include "host/console.h"
#include "host/report_output.h"

namespace pellan::host {

// The heading, then each folder's table or blocks; screen.columns must not be 0.
std::string TerminalTable(const PluginReport& report, const Screen& screen);
// The table of a file, a pipe or --wide: the heading, then every column of every file, each
// cell on one line and cut to cellWidth columns, the same layout as a terminal's table.
std::string WholeTable(const PluginReport& report, std::size_t cellWidth);

}  // namespace pellan::host
