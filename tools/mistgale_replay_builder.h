#pragma once
// Builds Mistgale ".rep" images from a description: either header format, any stage records
// laid out one after the other behind the header, and damage (cut short, bytes overwritten).
// The layout is written out here by number, apart from the record code it tests.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pellan::samples {

using Bytes = std::vector<std::uint8_t>;

struct MistgaleRecordLayout {
    std::uint8_t character = 0;
    std::uint8_t card1 = 0;
    std::uint8_t card2 = 0;
    std::uint8_t colour = 0;
    std::uint8_t stage = 0;
    std::size_t length = 16;  // the whole record, match data included; at least 7
};

struct MistgaleLayout {
    bool oldFormat = false;  // 48-byte header with 7 slots, else 60 bytes with 10
    std::array<std::uint8_t, 8> name{100, 100, 100, 100, 100, 100, 100, 100};
    std::uint8_t month = 4, day = 29;
    std::uint8_t p1Character = 0, p1Card1 = 0, p1Card2 = 0, p1Colour = 0;
    std::uint8_t difficulty = 0;
    std::optional<std::uint8_t> stageCount{};   // default: the number of records
    std::vector<MistgaleRecordLayout> records;  // a slot each, as far as the format has slots
};

Bytes BuildMistgaleReplay(const MistgaleLayout& layout);

// The replay the editor and conversion tests work on: the given mode and format with `records`
// stage records one after the other (opponent i, cards 1 and 2, colour 1, stage i + 1, 20 + i
// bytes), named "Ab" followed by bytes past the end of the name that an edit writes anew.
MistgaleLayout MistgaleWithStages(std::uint8_t difficulty, std::size_t records, bool oldFormat = false);

// Small edits of a built image, for the damaged cases.
void PutU8(Bytes& image, std::size_t offset, std::uint8_t value);
void PutU32(Bytes& image, std::size_t offset, std::uint32_t value);

}  // namespace pellan::samples
