/*
 * Lays out Mistgale replay images byte by byte: a fixed header of 48 or 60 bytes, followed by each
 * stage record appended in order. The header's slots hold each record's offset, counted from the
 * end of the header.
 */
#include "tools/mistgale_replay_builder.h"

#include <algorithm>

namespace pellan::samples {

MistgaleLayout MistgaleWithStages(std::uint8_t difficulty, std::size_t records, bool oldFormat) {
    MistgaleLayout layout;
    layout.oldFormat = oldFormat;
    layout.difficulty = difficulty;
    layout.name = {0, 27, 100, 0xFF, 0x5C, 7, 92, 3};
    for (std::size_t i = 0; i < records; ++i)
        layout.records.push_back(MistgaleRecordLayout{std::uint8_t(i), 1, 2, 1, std::uint8_t(i + 1), 20 + i});
    return layout;
}

Bytes BuildMistgaleReplay(const MistgaleLayout& layout) {
    const std::size_t headerSize = layout.oldFormat ? 48 : 60;
    const std::size_t slots = layout.oldFormat ? 7 : 10;
    Bytes image(headerSize, 0);
    std::copy(layout.name.begin(), layout.name.end(), image.begin());
    image[8] = layout.month;
    image[9] = layout.day;
    image[10] = layout.p1Character;
    image[11] = layout.p1Card1;
    image[12] = layout.p1Card2;
    image[13] = layout.difficulty;
    // When set, stageCount overrides the record count, so a header can disagree with its records.
    image[14] = layout.stageCount.value_or(std::uint8_t(layout.records.size()));
    image[16] = layout.p1Colour;
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < layout.records.size(); ++i) {
        const MistgaleRecordLayout& r = layout.records[i];
        // Only as many records as the format has slots get an offset; later records are still
        // appended. With lengths 20, 21 and 22, the slots read 0, 20 and 41.
        if (i < slots) PutU32(image, 20 + 4 * i, offset);
        // The match data is zero: a filler whose bytes 48 to 59 of an old-format image could read
        // as rising slots would make the image look like the new format.
        Bytes record(std::max<std::size_t>(r.length, 7), 0);
        record[0] = r.character;
        record[1] = r.card1;
        record[2] = r.card2;
        record[3] = r.colour;
        record[6] = r.stage;
        image.insert(image.end(), record.begin(), record.end());
        offset += std::uint32_t(record.size());
    }
    return image;
}

void PutU8(Bytes& image, std::size_t offset, std::uint8_t value) { image.at(offset) = value; }

void PutU32(Bytes& image, std::size_t offset, std::uint32_t value) {
    // Writes the least significant byte first; at() throws std::out_of_range rather than writing
    // past the image.
    for (std::size_t i = 0; i < 4; ++i) image.at(offset + i) = std::uint8_t(value >> (8 * i));
}

}  // namespace pellan::samples
