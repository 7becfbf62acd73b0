#pragma once
// The row and details workers of the six USER-block plug-ins.
#include <cstdint>
#include <span>
#include <string_view>

#include "frame/plugin_descriptor.h"

namespace pellan {

// Finds the summary and the comment, then allocates a row of the columns and fills each with
// what it shows: the replay number (path form only), a field of the game's summary reader or
// the comment. 0 with the row; 2 when a read of the bytes failed; 4 without memory.
std::int32_t FillUserBlockRow(std::span<const ColumnEntry> columns, const UserBlockTraits& traits,
                              const PluginSettings& settings, const ByteSource& bytes, std::string_view fileName,
                              char** out);

// The raw text of the summary or the comment block: 0 with a new buffer, 1 when the block is
// missing, 2 when a read of the bytes failed, 4 without memory. Summary buffers have
// kDetailsBufferSize spare bytes; comment buffers hold the text and its NUL (new generation)
// or the block's body and NUL (old generation).
std::int32_t GetUserBlockText(const UserBlockTraits& traits, BlockType type, const ByteSource& bytes, char** out);

}  // namespace pellan
