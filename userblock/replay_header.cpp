#include "userblock/replay_header.h"

#include <cstring>

#include "util/system_path.h"
#include "util/byte_load.h"

namespace pellan {

bool CheckReplayHeader(ByteView image, std::string_view fileName, std::string_view magic) {
    if (!HasBytes(image, kMagicOffset, kMagicSize) || magic.size() != kMagicSize) return false;
    if (!fileName.empty() && !HasReplayExtension(fileName)) return false;
    return std::memcmp(image.data() + kMagicOffset, magic.data(), kMagicSize) == 0;
}

bool HasReplayExtension(std::string_view fileName) {
    return EqualsIgnoringCase(ExtensionPart(fileName), kReplayExtension);
}

}  // namespace pellan
