#pragma once
// Prints what tvphost learned: a table per plug-in as the host program shows it, or CSV or
// JSON for scripts. All texts are UTF-8.
#include <cstdio>
#include <string>
#include <vector>

#include "host/plugin_listing.h"

namespace pellan::host {

enum class Format { Table, Csv, Json };

struct PluginReport {
    PluginDescription description;
    std::vector<ListedFile> files;
};

// Without replay paths: each plug-in's revision, information strings and columns.
void PrintDescriptions(Format format, const std::vector<PluginDescription>& descriptions, std::FILE* out);
// One table per report as the terminal shows it; with details, each file's two details texts.
void PrintTables(const std::vector<PluginReport>& reports, bool details, std::FILE* out);
// One plug-in's rows as one CSV table: a header line, then a line per file, CR LF after each.
std::string CsvTable(const PluginReport& report);
// Every plug-in with its rows and details texts, as one JSON array.
std::string JsonListing(const std::vector<PluginReport>& reports);

}  // namespace pellan::host
