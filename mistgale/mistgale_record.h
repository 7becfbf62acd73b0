#pragma once
// A Mistgale replay decoded as far as sundrel shows and edits it: the header, the player name
// and the 7 read bytes of every stage record the format can use, each where it lies inside the
// data. A record that lies partly or wholly past the end is absent, and the row and the details
// text leave it out (a replay cut short shows the stages it still holds). The match data is
// never read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "util/byte_source.h"
#include "mistgale/mistgale_header.h"

namespace pellan {

struct MistgaleStageRecord {
    std::uint8_t character = 0;
    std::uint8_t card1 = 0;
    std::uint8_t card2 = 0;
    std::uint8_t colour = 0;
    std::uint8_t stage = 0;
};

struct MistgaleRecordAt {
    std::uint64_t offset = 0;  // where the record starts in the data
    MistgaleStageRecord values;
};

struct MistgaleReplay {
    MistgaleHeader header;
    std::array<std::uint8_t, kMistgaleNameBytes> name{};
    // Record index 0 to 9 (only the format's slots): present when its read bytes lie inside the data.
    std::array<std::optional<MistgaleRecordAt>, kMistgaleNewSlotCount> records;

    std::optional<MistgaleStageRecord> Record(std::size_t index) const;
};

// The replay whose first 60 bytes test as a Mistgale replay (no extension test), else none.
// A read inside the data that fails leaves the source Failed(); the caller then has no answer.
std::optional<MistgaleReplay> DecodeMistgaleReplay(const ByteSource& source);

}  // namespace pellan
