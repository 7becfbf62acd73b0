/*
 * Opens an edited replay, accepting only sizes from 1 to kLargestReplay.
 */
#include "frame/dialogs/replay_file.h"

namespace pellan {

bool OpenEditedReplay(const std::string& path, platform::FileReader& file) {
    return file.Open(path) && file.Size() > 0 && file.Size() <= platform::kLargestReplay;
}

}  // namespace pellan
