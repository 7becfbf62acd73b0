#pragma once
// tvphost's listing: without paths each plug-in's description, with paths the rows of the files
// each plug-in accepts.
#include <string>
#include <vector>

#include "host/console.h"
#include "host/plugin_set.h"
#include "host/report_output.h"

namespace pellan::host {

struct ListingRequest {
    bool pathsGiven = false;
    Format format = Format::Table;
    bool details = false;
    std::string outputFolder;  // CSV: one <plug-in>.csv per plug-in there; empty: standard output
    Screen screen;             // the terminal that tables and descriptions fit; columns 0: no limit
};

// Exit code: 0, or 3 when a plug-in file did not load or a file's step ended in an exception
// (named on standard error; the others are listed all the same),
// 64 when CSV of more than one plug-in's files has no --output, 73 when a CSV file could not be
// written.
int RunListing(PluginSet& plugins, const std::vector<std::string>& files, const ListingRequest& request);

}  // namespace pellan::host
