/*
 * Checks that bytes belong to a given game's replay, and decodes the 16-byte header into a
 * ReplayHeader, either from an image in memory or from the start of a byte source.
 * ReadReplayHeader reads exactly one header's bytes and hands them to DecodeReplayHeader.
 */
#include "userblock/replay_header.h"

#include <cstring>

#include "util/system_path.h"
#include "util/byte_load.h"

namespace pellan {

bool CheckReplayHeader(ByteView image, std::string_view fileName, std::string_view magic) {
    // The magic-length test guards the memcmp below, which always compares four bytes.
    if (!HasBytes(image, kMagicOffset, kMagicSize) || magic.size() != kMagicSize) return false;
    if (!fileName.empty() && !HasReplayExtension(fileName)) return false;
    return std::memcmp(image.data() + kMagicOffset, magic.data(), kMagicSize) == 0;
}

bool HasReplayExtension(std::string_view fileName) {
    return EqualsIgnoringCase(ExtensionPart(fileName), kReplayExtension);
}

std::optional<ReplayHeader> DecodeReplayHeader(ByteView image) {
    if (!HasBytes(image, 0, kReplayHeaderSize)) return std::nullopt;
    ReplayHeader header;
    std::memcpy(header.bytes.data(), image.data(), kReplayHeaderSize);
    header.userOffset = LoadU32(image, kUserOffsetOffset);
    return header;
}

std::optional<ReplayHeader> ReadReplayHeader(const ByteSource& source) {
    std::uint8_t bytes[kReplayHeaderSize];
    if (!source.ReadAt(0, bytes, sizeof bytes)) return std::nullopt;
    return DecodeReplayHeader(ByteView(bytes, sizeof bytes));
}

}  // namespace pellan
