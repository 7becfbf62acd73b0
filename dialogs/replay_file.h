#pragma once
// The replay file behind an editor: opened once for what the editor reads and for the kept
// ranges of its save, never read whole.
#include <string>

#include "platform/files.h"

namespace pellan {

// A size an editor reads as a replay: at least one byte, and what the host's 32-bit sizes hold.
bool IsEditableReplaySize(const platform::FileReader& file);

// Opens path as the replay an editor shows or saves: a regular file of at least one byte that
// the host's 32-bit sizes can hold.
bool OpenEditedReplay(const std::string& path, platform::FileReader& file);

}  // namespace pellan
