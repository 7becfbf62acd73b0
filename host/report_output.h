#pragma once
// Prints what tvphost learned: a table per plug-in as the host program shows it, or CSV or
// JSON for scripts. All texts are UTF-8.
#include <cstdio>
#include <string>
#include <vector>

#include "host/console.h"
#include "host/plugin_listing.h"

namespace pellan::host {

enum class Format { Table, Csv, Json };

struct PluginReport {
    PluginDescription description;
    std::vector<ListedFile> files;
};

// Without replay paths: each plug-in's revision, information strings and columns (the column
// table's numbers in words), lines wrapped to the screen when it has a width.
void PrintDescriptions(Format format, const std::vector<PluginDescription>& descriptions, const Screen& screen,
                       std::FILE* out);
// One table per report; with details, each file's path and two details texts. Without a
// screen width every column of every file (long cells shortened); on a terminal fitted to its
// width (host/terminal_table.h).
void PrintTables(const std::vector<PluginReport>& reports, bool details, const Screen& screen, std::FILE* out);
// A value as a CSV cell that a spreadsheet shows as text: a value that begins with "=", "+", "-",
// "@", a tab or a carriage return gets a leading apostrophe unless it is a plain number ("-12",
// "+3.5"); then the cell is quoted when it holds a comma, a quote or a line break.
std::string CsvCell(const std::string& value);
// One plug-in's rows as one CSV table: a header line, then a line per file, CR LF after each.
// A listing adds each row as the plug-in gives it, so that no row is kept for CSV; a row that
// cannot be added whole leaves the table as it was.
class CsvTable {
public:
    explicit CsvTable(const PluginDescription& description);
    void Add(const ListedFile& file);
    const std::string& PluginFile() const { return pluginFile_; }
    std::size_t Rows() const { return rows_; }
    const std::string& Text() const { return text_; }

private:
    std::string pluginFile_;
    std::size_t rows_ = 0;
    std::string text_;
};
// Every plug-in with its rows and details texts, as one JSON array.
std::string JsonListing(const std::vector<PluginReport>& reports);

}  // namespace pellan::host
