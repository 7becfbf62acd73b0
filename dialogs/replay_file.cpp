/*
 * Decides whether a file an editor opened counts as a replay: non-empty and no larger than
 * platform::kLargestReplay.
 */
#include "dialogs/replay_file.h"

namespace pellan {

bool IsEditableReplaySize(const platform::FileReader& file) {
    return file.Size() > 0 && file.Size() <= platform::kLargestReplay;
}

bool OpenEditedReplay(const std::string& path, platform::FileReader& file) {
    return file.Open(path) && IsEditableReplaySize(file);
}

}  // namespace pellan
