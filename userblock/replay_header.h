#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "userblock/replay_format.h"
#include "util/byte_source.h"
#include "util/byte_view.h"

namespace pellan {

// At least 4 bytes, the extension "rpy" (any letter case) when a file name is given, and the
// game's magic in the first four bytes. An empty file name skips the extension test.
bool CheckReplayHeader(ByteView image, std::string_view fileName, std::string_view magic);

// The extension test alone: "rpy" in any letter case. Path-form calls make it before they open
// the file.
bool HasReplayExtension(std::string_view fileName);

// A replay's header, read once: its bytes as the file holds them (a comment edit writes them
// back with a new block count) and the USER offset that every walk of its blocks starts from.
struct ReplayHeader {
    std::array<std::uint8_t, kReplayHeaderSize> bytes{};
    std::uint32_t userOffset = 0;

    ByteView View() const { return ByteView(bytes.data(), bytes.size()); }
};

// The header in the leading bytes of image; nothing when they are fewer than a header. Whose
// replay it is, CheckReplayHeader decides, before.
std::optional<ReplayHeader> DecodeReplayHeader(ByteView image);

// The same for the header at the start of source; also nothing when the read failed, which
// source.Failed() then says.
std::optional<ReplayHeader> ReadReplayHeader(const ByteSource& source);

}  // namespace pellan
