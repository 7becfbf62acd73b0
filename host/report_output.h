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
void PrintDescriptions(Format format, const std::vector<PluginReport>& reports, std::FILE* out);
// With replay paths: one table of rows per plug-in; with details, each file's two details texts.
// CSV and JSON rows are printed as they come; a table keeps its plug-in's rows to size its
// columns.
class ListingPrinter {
public:
    ListingPrinter(Format format, bool details, std::FILE* out) : format_(format), details_(details), out_(out) {}
    // Whether rows need their details texts (JSON always prints them).
    bool WantsDetails() const { return details_ || format_ == Format::Json; }
    void BeginPlugin(const PluginDescription& description);
    void Row(const ListedFile& file);
    void EndPlugin();
    void Finish();

private:
    Format format_;
    bool details_;
    std::FILE* out_;
    PluginReport table_;  // the table's plug-in and rows
    std::size_t plugins_ = 0, rows_ = 0;
};

}  // namespace pellan::host
