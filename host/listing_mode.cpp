#include "host/listing_mode.h"

#include <algorithm>
#include <cstdio>

#include "host/console.h"
#include "host/exit_codes.h"
#include "host/file_step.h"
#include "host/file_system.h"
#include "host/text_encoding.h"
#include "util/system_path.h"
#include "platform/files.h"

namespace pellan::host {

namespace {

// Spreadsheets take a CSV file with this mark as UTF-8 whatever the system's code page.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The most leading bytes any plug-in's test reads; a plug-in that claims more than a replay
// header could need is asked by path instead.
std::size_t LeadingBytesToRead(const std::vector<LoadedPlugin>& plugins) {
    constexpr std::int32_t kMostLeadingBytes = platform::kReadAheadBytes;
    std::int32_t most = 0;
    for (const LoadedPlugin& plugin : plugins)
        if (plugin.description.leadingBytes <= kMostLeadingBytes) most = std::max(most, plugin.description.leadingBytes);
    return std::size_t(most);
}

// Offers each file in turn to every plug-in, as a host shows a folder row by row: the file is
// opened once for as many leading bytes as the most wanting plug-in's test reads, and a plug-in
// gets it by path only for the row of a file its test accepted. take(p, row) gets plug-in p's
// row, file by file; the row's buffers are reused for the next one. A file whose step throws is
// named on standard error and counted in failedSteps; one whose head could not be read is left
// out.
template <class TakeRow>
void ListFiles(std::vector<LoadedPlugin>& plugins, const std::vector<std::string>& files, bool withDetails,
               std::size_t& failedSteps, TakeRow&& take) {
    const std::size_t leadingBytes = LeadingBytesToRead(plugins);
    // One head and one row for every file, so that their buffers are reused.
    FileHead head;
    ListedFile row;
    for (const std::string& file : files) {
        if (!RunFileStep("", "reading", file, [&] { ReadFileHead(file, leadingBytes, head); })) {
            ++failedSteps;
            continue;
        }
        for (std::size_t p = 0; p < plugins.size(); ++p) {
            LoadedPlugin& plugin = plugins[p];
            bool done = RunFileStep(plugin.description.file, "listing", file, [&] {
                if (!MayAccept(*plugin.library, plugin.description, head, file)) return;
                if (ListFile(*plugin.library, plugin.description, file, head.facts, withDetails, row)) take(p, row);
            });
            if (!done) ++failedSteps;
        }
    }
}

void SayNothingAccepted(std::size_t fileCount, std::FILE* out) {
    PrintUtf8(out, "No plug-in accepts any of the files given (%zu files).\n", fileCount);
}

int WriteCsvFiles(const std::vector<CsvTable>& tables, const std::string& folder, std::size_t fileCount) {
    if (tables.empty()) SayNothingAccepted(fileCount, stdout);
    for (const CsvTable& table : tables) {
        std::string path = SystemPathInFolder(folder, PluginName(table.PluginFile()) + ".csv");
        if (!WriteNewFile(path, {kUtf8ByteOrderMark, table.Text()})) {
            PrintUtf8(stderr, "tvphost: cannot write %s\n", PathToUtf8(path).c_str());
            return kExitCannotWriteOutput;
        }
        PrintUtf8(stdout, "wrote %s (%zu files)\n", PathToUtf8(path).c_str(), table.Rows());
    }
    return 0;
}

// CSV is one table: one plug-in's files go to standard output, more to a file per plug-in.
int PrintCsv(const std::vector<CsvTable>& tables, const std::string& outputFolder, std::size_t fileCount) {
    if (!outputFolder.empty()) return WriteCsvFiles(tables, outputFolder, fileCount);
    if (tables.size() > 1) {
        std::string names;
        for (const CsvTable& table : tables) names += (names.empty() ? "" : ", ") + PluginName(table.PluginFile());
        PrintUtf8(stderr,
                  "tvphost: the files given belong to %zu plug-ins (%s), one CSV table each, and standard output\n"
                  "holds one table. Add --output DIR to write DIR/<plug-in>.csv for each, or list one plug-in's\n"
                  "files (--plugin FILE).\n",
                  tables.size(), names.c_str());
        return kExitUsage;
    }
    if (tables.empty()) {
        WriteUtf8(stderr, "tvphost: ");
        SayNothingAccepted(fileCount, stderr);
        return 0;
    }
    WriteUtf8(stdout, tables.front().Text());
    return 0;
}

// A plug-in that did not load and a file that could not be listed both leave the listing short.
int IncompleteCode(const PluginSet& plugins, std::size_t failedSteps) {
    return plugins.failed != 0 ? kExitPluginNotLoaded : failedSteps != 0 ? kExitStepFailed : 0;
}

// CSV takes each row into its plug-in's table as it comes; the table shows only the plug-ins
// that accepted a file.
int ListAsCsv(PluginSet& plugins, const std::vector<std::string>& files, const ListingRequest& request) {
    std::vector<CsvTable> tables;
    for (const LoadedPlugin& plugin : plugins.loaded) tables.emplace_back(plugin.description);
    std::size_t failedSteps = 0;
    // A CSV line holds no details texts, so none is asked for.
    ListFiles(plugins.loaded, files, false, failedSteps,
              [&](std::size_t p, const ListedFile& row) { tables[p].Add(row); });
    std::erase_if(tables, [](const CsvTable& table) { return table.Rows() == 0; });
    int code = PrintCsv(tables, request.outputFolder, files.size());
    return code != 0 ? code : IncompleteCode(plugins, failedSteps);
}

}  // namespace

int RunListing(PluginSet& plugins, const std::vector<std::string>& files, const ListingRequest& request) {
    if (!request.pathsGiven) {
        std::vector<PluginDescription> descriptions;
        for (const LoadedPlugin& plugin : plugins.loaded) descriptions.push_back(plugin.description);
        PrintDescriptions(request.format, descriptions, request.screen, stdout);
        return plugins.failed != 0 ? kExitPluginNotLoaded : 0;
    }
    if (request.format == Format::Csv) return ListAsCsv(plugins, files, request);
    // JSON prints every plug-in, as scripts expect, with both details texts of each file.
    std::vector<PluginReport> reports;
    for (const LoadedPlugin& plugin : plugins.loaded) reports.push_back(PluginReport{plugin.description, {}});
    std::size_t failedSteps = 0;
    ListFiles(plugins.loaded, files, request.details || request.format == Format::Json, failedSteps,
              [&](std::size_t p, const ListedFile& row) { reports[p].files.push_back(row); });
    const int incomplete = IncompleteCode(plugins, failedSteps);
    if (request.format == Format::Json) {
        WriteUtf8(stdout, JsonListing(reports));
        return incomplete;
    }
    // The table shows only the plug-ins that accepted a file.
    std::erase_if(reports, [](const PluginReport& report) { return report.files.empty(); });
    if (reports.empty()) SayNothingAccepted(files.size(), stdout);
    PrintTables(reports, request.details, request.screen, stdout);
    return incomplete;
}

}  // namespace pellan::host
