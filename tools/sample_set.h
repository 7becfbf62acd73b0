#pragma once
// The sample replays: for every USER-block game, numbered and user-named files, Japanese
// player names and comments (Shift-JIS), multi-line comments, files without summary or
// comment, and a few damaged ones. The replays a game would write go into one folder, the
// cases made for the tests into another: the demo lists the first as a user's folder; the
// tests compare builds on all of them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/replay_builder.h"

namespace pellan::samples {

// Where a sample file goes.
enum class SampleFolder {
    Replays,        // "replays": what a game writes, as a user's replay folder holds it
    EdgeCases,      // "edge-cases": damaged files, values at the edges of each format, other files
    BesidePlugins,  // "version-files": what a user writes beside the plug-ins (the version tables)
};
const char* FolderName(SampleFolder folder);

struct SampleFile {
    std::string name;  // file name, ASCII
    Bytes bytes;
    // Last write time to set, in seconds since 1970-01-01 00:00 UTC: the versus plug-ins look
    // the game version up by this date, so their samples carry fixed ones.
    std::optional<std::int64_t> lastWriteUtc{};
    SampleFolder folder = SampleFolder::EdgeCases;
};

std::vector<SampleFile> SampleSet();

// The Vortalis and Mistgale replays and the version files of Skarn and sundrel.
void AddVersusSamples(std::vector<SampleFile>& out);

// Seconds since 1970-01-01 00:00 UTC of a date and time in UTC.
std::int64_t UtcSeconds(int year, unsigned month, unsigned day, unsigned hour, unsigned minute);
// Sets the file's last write time to that many seconds since 1970 (UTC); false on failure.
bool SetLastWriteUtc(const std::string& path, std::int64_t seconds);

// Writes the sample set into the three folders named by FolderName inside folder (which must
// exist); false when a folder or file cannot be written.
bool WriteSampleSet(const std::string& folder);

}  // namespace pellan::samples
