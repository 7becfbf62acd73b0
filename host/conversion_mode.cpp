#include "host/conversion_mode.h"

#include "host/exit_codes.h"
#include "host/file_system.h"
#include "host/text_encoding.h"
#include "platform/file_read.h"
#include "platform/platform.h"
#include "plugins/sundrel/mistgale_names.h"
#include "versus/mistgale_edit.h"
#include "versus/mistgale_header.h"

namespace pellan::host {

namespace {

enum class Outcome { NotOldFormat, Converted, Failed };

struct FileResult {
    Outcome outcome = Outcome::NotOldFormat;
    std::string why;  // of a failure
};

std::string WhyNotConverted(const MistgaleConversion& conversion) {
    std::string record = "stage record " + std::to_string(conversion.record + 1);
    switch (conversion.fault) {
        case MistgaleConversionFault::RecordPastEnd: return record + " lies past the end of the file";
        case MistgaleConversionFault::UnnamedStage: return record + " holds a stage without a name";
        case MistgaleConversionFault::NotOldFormat: return "it changed while it was read";
        default: return "the edit dialog would not save it";
    }
}

// A failed rewrite keeps every byte of the replay; this only says why it failed.
std::string WhyNotWritten(const std::string& path) {
    return platform::CanOpenForWriting(path) ? "the new file could not be written beside it"
                                             : "it is read-only or in use";
}

FileResult ConvertFile(const std::string& path, bool dryRun) {
    FileHead head = ReadFileHead(path, kMistgaleTestBytes);
    if (head.leading.size() < kMistgaleTestBytes) {
        // Too short to be a replay, or not readable: then it may be one.
        if (head.facts.size < kMistgaleTestBytes) return {};
        return {Outcome::Failed, "it cannot be read"};
    }
    if (CheckMistgaleReplay(ViewOf(head.leading), path) != kMistgaleOldFormat) return {};
    Bytes image;
    if (!ReadWholeFile(path, image)) return {Outcome::Failed, "it cannot be read"};
    MistgaleConversion conversion = ConvertAsEdited(ViewOf(image), path, MistgaleNames().stageNames);
    if (conversion.fault != MistgaleConversionFault::None) return {Outcome::Failed, WhyNotConverted(conversion)};
    if (dryRun) {
        if (!platform::CanOpenForWriting(path)) return {Outcome::Failed, WhyNotWritten(path)};
    } else if (!platform::RewriteReplayFile(path, ViewOf(conversion.image))) {
        return {Outcome::Failed, WhyNotWritten(path)};
    }
    return {Outcome::Converted, {}};
}

}  // namespace

int RunConversion(const std::vector<std::string>& files, bool dryRun, std::FILE* out) {
    std::size_t converted = 0, failed = 0;
    for (const std::string& path : files) {
        FileResult result = ConvertFile(path, dryRun);
        std::string shown = PathToUtf8(path);
        if (result.outcome == Outcome::Converted) {
            ++converted;
            std::fprintf(out, "%s: %s\n", dryRun ? "would convert" : "converted", shown.c_str());
        } else if (result.outcome == Outcome::Failed) {
            ++failed;
            std::fprintf(out, "%s: %s: %s\n", dryRun ? "would fail" : "failed", shown.c_str(), result.why.c_str());
        }
    }
    std::size_t found = converted + failed;
    if (found == 0)
        std::fprintf(out, "No old-format Mistgale replay among the %zu files given; nothing was written.\n", files.size());
    else
        std::fprintf(out, "%zu old-format Mistgale replays: %zu %s, %zu %s; %zu other files left as they are%s.\n", found,
                     converted, dryRun ? "would be converted" : "converted", failed, dryRun ? "would fail" : "failed",
                     files.size() - found, dryRun ? " (dry run: nothing was written)" : "");
    std::fflush(out);
    return failed != 0 ? kExitConversionFailed : 0;
}

}  // namespace pellan::host
