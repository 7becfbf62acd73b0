#include "host/conversion_mode.h"

#include <optional>

#include "host/console.h"
#include "host/exit_codes.h"
#include "host/file_step.h"
#include "host/file_system.h"
#include "host/text_encoding.h"
#include "platform/files.h"
#include "mistgale/mistgale_names.h"
#include "mistgale/mistgale_edit.h"
#include "mistgale/mistgale_header.h"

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
        case MistgaleConversionFault::NotOldFormat: return "it is no old-format replay";
        default: return "the edit dialog would not save it";
    }
}

constexpr const char* kCannotRead = "it cannot be read";
constexpr const char* kReadOnly = "it is read-only or in use";
constexpr const char* kChangedMeanwhile =
    "another program changed it while it was converted; it was left as it is";

constexpr const char* kPathTooLong =
    "its path is too long for the new file beside it; it was left as it is (a shorter folder or name lets it be converted)";

// A failed rewrite keeps every byte of the replay; this only says why it failed.
std::string WhyNotWritten(const std::string& path, platform::SaveOutcome outcome) {
    if (outcome == platform::SaveOutcome::ChangedMeanwhile) return kChangedMeanwhile;
    if (outcome == platform::SaveOutcome::PathTooLong) return kPathTooLong;
    return platform::CanOpenForWriting(path) ? "the new file could not be written beside it" : kReadOnly;
}

// One open of the file, one test of its header and one decoding: its leading bytes tell an
// old-format replay, and the conversion and the save work on that same open file; the new file
// is written from pieces over it, so no copy of the replay is held, and only onto the file
// that was opened. The replay keeps its last-write time, from which its version is read.
FileResult ConvertFile(const std::string& path, bool dryRun) {
    platform::FileReader file;
    if (!file.Open(path, kMistgaleTestBytes)) {
        // Not opened: a failure only where the file is long enough to be a replay.
        return FactsOf(path).size < kMistgaleTestBytes ? FileResult{} : FileResult{Outcome::Failed, kCannotRead};
    }
    if (file.Size() < kMistgaleTestBytes) return {};
    std::optional<MistgaleReplay> decoded = DecodeMistgaleEdit(file, path);
    if (file.Failed()) return {Outcome::Failed, kCannotRead};
    if (!decoded || decoded->header.format != kMistgaleOldFormat) return {};
    if (file.Size() > platform::kLargestReplay) return {Outcome::Failed, kCannotRead};
    MistgaleConversion conversion = ConvertAsEdited(file, *decoded, MistgaleNames().stageNames);
    if (file.Failed()) return {Outcome::Failed, kCannotRead};
    if (conversion.fault != MistgaleConversionFault::None) return {Outcome::Failed, WhyNotConverted(conversion)};
    if (dryRun) return platform::CanOpenForWriting(path) ? FileResult{Outcome::Converted, {}} : FileResult{Outcome::Failed, kReadOnly};
    const platform::SaveOutcome saved =
        platform::RewriteReplayFile(path, file, conversion.pieces, platform::KeptTime::LastWriteTime);
    if (saved != platform::SaveOutcome::Saved) return {Outcome::Failed, WhyNotWritten(path, saved)};
    return {Outcome::Converted, {}};
}

}  // namespace

int RunConversion(const std::vector<std::string>& files, bool dryRun, std::FILE* out) {
    std::size_t converted = 0, failed = 0;
    for (const std::string& path : files) {
        RunFileStep(
            [&] {
                // The name is made ready first: once the replay is converted, nothing may fail
                // that would report it as not converted.
                const std::string shown = PathToUtf8(path);
                FileResult result = ConvertFile(path, dryRun);
                if (result.outcome == Outcome::Converted) {
                    ++converted;
                    PrintUtf8(out, "%s: %s\n", dryRun ? "would convert" : "converted", shown.c_str());
                } else if (result.outcome == Outcome::Failed) {
                    ++failed;
                    PrintUtf8(out, "%s: %s: %s\n", dryRun ? "would fail" : "failed", shown.c_str(), result.why.c_str());
                }
            },
            [&](const char* what) {
                // Not converted: a save that did not finish kept every byte of the replay. Said
                // without anything that needs memory.
                ++failed;
                std::fprintf(out, "%s: %s: %s\n", dryRun ? "would fail" : "failed", path.c_str(), what);
            });
    }
    std::size_t found = converted + failed;
    if (found == 0)
        PrintUtf8(out, "No old-format Mistgale replay among the %zu files given; nothing was written.\n", files.size());
    else
        PrintUtf8(out, "%zu old-format Mistgale replays: %zu %s, %zu %s; %zu other files left as they are%s.\n", found,
                  converted, dryRun ? "would be converted" : "converted", failed, dryRun ? "would fail" : "failed",
                  files.size() - found, dryRun ? " (dry run: nothing was written)" : "");
    std::fflush(out);
    return failed != 0 ? kExitConversionFailed : 0;
}

}  // namespace pellan::host
