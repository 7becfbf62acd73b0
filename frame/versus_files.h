#pragma once
// What the versus plug-ins learn from files other than the replay's bytes: the version table
// beside the plug-in, the date stamp of a replay, and the removal of zero-byte replays.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/module.h"
#include "versus/replay_extension.h"
#include "versus/version_table.h"

namespace pellan {

// The largest version file that is read: a real one lists a few dozen versions in a few
// kilobytes, so a larger file is no version file, and is refused before it is read.
inline constexpr std::uint64_t kLargestVersionFile = 1024 * 1024;

// The table of the version file that lies beside the plug-in file of module; empty when the
// file is missing, empty, larger than kLargestVersionFile or cannot be read, or when the
// plug-in's own file cannot be learnt.
VersionTable LoadVersionTable(platform::ModuleHandle module, std::string_view fileName);

// "YYYY/MM/DD" of the last write in UTC of the replay that `open` holds open, or the
// empty text when it cannot be learnt (see platform::LastWriteDateUtc).
std::string FileDateStamp(const platform::FileReader& open);

// Deletes path when it names a ".rep" file (extension in any case) of length 0 that nobody has
// open and nobody has written for a few seconds (platform::DeleteUnusedEmptyFile): a replay
// that a game has just created and is about to write is kept, and so is anything that is not
// a plain file. A failed deletion is ignored.
void DeleteZeroByteReplay(const std::string& path);

}  // namespace pellan
