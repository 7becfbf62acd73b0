#pragma once
// What an edit's pieces make of a replay held in memory: the whole new contents, for tests that
// compare an edit with the bytes they expect.
#include <optional>

#include "util/byte_source.h"
#include "util/piece_list.h"

namespace pellan::testing {

// The new contents of source under pieces; none when a kept range lies outside source.
inline std::optional<Bytes> EditedBytes(ByteView source, const PieceList& pieces) {
    MemorySource original(source);
    EditedSource edited(original, pieces);
    Bytes out(std::size_t(edited.Size()));
    if (!out.empty() && !edited.ReadAt(0, out.data(), std::uint32_t(out.size()))) return std::nullopt;
    return out;
}

// The same for an edit that may be refused: none for none.
inline std::optional<Bytes> EditedBytes(ByteView source, const std::optional<PieceList>& pieces) {
    if (!pieces) return std::nullopt;
    return EditedBytes(source, *pieces);
}

}  // namespace pellan::testing
