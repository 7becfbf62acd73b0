#include "tools/mistgale_replay_builder.h"

#include <algorithm>

namespace pellan::samples {

Bytes BuildMistgaleReplay(const MistgaleSpec& spec) {
    const std::size_t headerSize = spec.oldFormat ? 48 : 60;
    const std::size_t slots = spec.oldFormat ? 7 : 10;
    Bytes image(headerSize, 0);
    std::copy(spec.name.begin(), spec.name.end(), image.begin());
    image[8] = spec.month;
    image[9] = spec.day;
    image[10] = spec.p1Character;
    image[11] = spec.p1Card1;
    image[12] = spec.p1Card2;
    image[13] = spec.difficulty;
    image[14] = spec.stageCount.value_or(std::uint8_t(spec.records.size()));
    image[16] = spec.p1Colour;
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < spec.records.size(); ++i) {
        const MistgaleRecordSpec& r = spec.records[i];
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
    for (std::size_t i = 0; i < 4; ++i) image.at(offset + i) = std::uint8_t(value >> (8 * i));
}

}  // namespace pellan::samples
