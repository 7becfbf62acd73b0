#pragma once
// The stage records of a Mistgale replay. A record is read only when its 7 read bytes lie
// inside the data; one that lies partly or wholly past the end is absent, and the row and the
// details text leave it out (a replay cut short shows the stages it still holds).
#include <cstddef>
#include <cstdint>
#include <optional>

#include "util/byte_view.h"
#include "versus/mistgale_header.h"

namespace pellan {

struct MistgaleStageRecord {
    std::uint8_t character = 0;
    std::uint8_t card1 = 0;
    std::uint8_t card2 = 0;
    std::uint8_t colour = 0;
    std::uint8_t stage = 0;
};

// Where record index (0 to 9) starts when its read bytes lie inside bytes, else none.
std::optional<std::size_t> MistgaleRecordOffset(ByteView bytes, const MistgaleHeader& header, std::size_t index);

std::optional<MistgaleStageRecord> ReadMistgaleRecord(ByteView bytes, const MistgaleHeader& header, std::size_t index);

}  // namespace pellan
