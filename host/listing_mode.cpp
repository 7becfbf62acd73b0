#include "host/listing_mode.h"

#include <algorithm>
#include <cstdio>
#include <optional>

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

// Each plug-in's rows of the files it accepts, in plug-in order. Every file is opened once here
// for as many leading bytes as the most wanting plug-in's test reads; a plug-in gets a file by
// path only for the row of a file its test accepted. A file whose step throws is named on
// standard error and counted in failedSteps; one whose head could not be read is left out.
std::vector<PluginReport> ListFiles(std::vector<LoadedPlugin>& plugins, const std::vector<std::string>& files,
                                    bool withDetails, std::size_t& failedSteps) {
    std::size_t leadingBytes = LeadingBytesToRead(plugins);
    std::vector<std::optional<FileHead>> heads(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!RunFileStep("", "reading", files[i], [&] { heads[i] = ReadFileHead(files[i], leadingBytes); }))
            ++failedSteps;
    std::vector<PluginReport> reports;
    for (LoadedPlugin& plugin : plugins) {
        PluginReport report{plugin.description, {}};
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!heads[i]) continue;
            bool done = RunFileStep(plugin.description.file, "listing", files[i], [&] {
                if (!MayAccept(*plugin.library, plugin.description, *heads[i], files[i])) return;
                std::optional<ListedFile> row =
                    ListFile(*plugin.library, plugin.description, files[i], heads[i]->facts, withDetails);
                if (row) report.files.push_back(std::move(*row));
            });
            if (!done) ++failedSteps;
        }
        reports.push_back(std::move(report));
    }
    return reports;
}

void SayNothingAccepted(std::size_t fileCount, std::FILE* out) {
    PrintUtf8(out, "No plug-in accepts any of the files given (%zu files).\n", fileCount);
}

int WriteCsvFiles(const std::vector<PluginReport>& listed, const std::string& folder, std::size_t fileCount) {
    if (listed.empty()) SayNothingAccepted(fileCount, stdout);
    for (const PluginReport& report : listed) {
        std::string path = SystemPathInFolder(folder, PluginName(report.description.file) + ".csv");
        if (!WriteNewFile(path, std::string(kUtf8ByteOrderMark) + CsvTable(report))) {
            PrintUtf8(stderr, "tvphost: cannot write %s\n", PathToUtf8(path).c_str());
            return kExitCannotWriteOutput;
        }
        PrintUtf8(stdout, "wrote %s (%zu files)\n", PathToUtf8(path).c_str(), report.files.size());
    }
    return 0;
}

// CSV is one table: one plug-in's files go to standard output, more to a file per plug-in.
int PrintCsv(const std::vector<PluginReport>& listed, const std::string& outputFolder, std::size_t fileCount) {
    if (!outputFolder.empty()) return WriteCsvFiles(listed, outputFolder, fileCount);
    if (listed.size() > 1) {
        std::string names;
        for (const PluginReport& report : listed) names += (names.empty() ? "" : ", ") + PluginName(report.description.file);
        PrintUtf8(stderr,
                  "tvphost: the files given belong to %zu plug-ins (%s), one CSV table each, and standard output\n"
                  "holds one table. Add --output DIR to write DIR/<plug-in>.csv for each, or list one plug-in's\n"
                  "files (--plugin FILE).\n",
                  listed.size(), names.c_str());
        return kExitUsage;
    }
    if (listed.empty()) {
        WriteUtf8(stderr, "tvphost: ");
        SayNothingAccepted(fileCount, stderr);
        return 0;
    }
    WriteUtf8(stdout, CsvTable(listed.front()));
    return 0;
}

}  // namespace

int RunListing(PluginSet& plugins, const std::vector<std::string>& files, const ListingRequest& request) {
    if (!request.pathsGiven) {
        std::vector<PluginDescription> descriptions;
        for (const LoadedPlugin& plugin : plugins.loaded) descriptions.push_back(plugin.description);
        PrintDescriptions(request.format, descriptions, request.screen, stdout);
        return plugins.failed != 0 ? kExitPluginNotLoaded : 0;
    }
    // JSON prints every plug-in, as scripts expect, with both details texts of each file.
    std::size_t failedSteps = 0;
    std::vector<PluginReport> reports =
        ListFiles(plugins.loaded, files, request.details || request.format == Format::Json, failedSteps);
    // A plug-in that did not load and a file that could not be listed both leave the listing short.
    const int incomplete = plugins.failed != 0 ? kExitPluginNotLoaded : failedSteps != 0 ? kExitStepFailed : 0;
    if (request.format == Format::Json) {
        WriteUtf8(stdout, JsonListing(reports));
        return incomplete;
    }
    // The table and CSV show only the plug-ins that accepted a file.
    std::erase_if(reports, [](const PluginReport& report) { return report.files.empty(); });
    if (request.format == Format::Csv) {
        int code = PrintCsv(reports, request.outputFolder, files.size());
        return code != 0 ? code : incomplete;
    }
    if (reports.empty()) SayNothingAccepted(files.size(), stdout);
    PrintTables(reports, request.details, request.screen, stdout);
    return incomplete;
}

}  // namespace pellan::host
