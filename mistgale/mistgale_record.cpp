/*
 * Reads a replay from a ByteSource. The first 60 bytes go through ReadMistgaleHeader. Then each of
 * the format's slots becomes an absolute offset, and its 7 record bytes are read when the source
 * holds them. Record then hands a present record's values to the display code.
 */
#include "mistgale/mistgale_record.h"

#include <algorithm>

#include "util/byte_load.h"

namespace pellan {

std::optional<MistgaleStageRecord> MistgaleReplay::Record(std::size_t index) const {
    // An index past the array and a record left absent both give none, so callers need not check
    // the slot count.
    if (index >= records.size() || !records[index]) return std::nullopt;
    return records[index]->values;
}

std::optional<MistgaleReplay> DecodeMistgaleReplay(const ByteSource& source) {
    std::uint8_t head[kMistgaleTestBytes];
    // The header test needs all 60 bytes, so no replay is built when they cannot be read.
    if (!source.ReadAt(0, head, sizeof head)) return std::nullopt;
    const ByteView headView(head, sizeof head);
    std::optional<MistgaleHeader> header = ReadMistgaleHeader(headView);
    if (!header) return std::nullopt;

    MistgaleReplay replay;
    replay.header = *header;
    std::copy_n(head + kMistgaleNameOffset, kMistgaleNameBytes, replay.name.begin());
    // Unused slots hold 0, so they point at record 0. In the new format, slot value 500 gives
    // offset 60 + 500 = 560.
    for (std::size_t index = 0; index < header->SlotCount(); ++index) {
        // The test bounds every used slot so that this sum fits 32 bits; summing in 64 bits keeps
        // a slot that is not in use (any value) from wrapping as well.
        const std::uint64_t offset = std::uint64_t(header->HeaderSize()) + header->slots[index];
        std::uint8_t bytes[kMistgaleRecordReadBytes];
        // A record that does not fit is only left absent. A read that fails inside the data
        // abandons the whole decode.
        if (!source.Holds(offset, sizeof bytes)) continue;
        if (!source.ReadAt(offset, bytes, sizeof bytes)) return std::nullopt;
        const ByteView record(bytes, sizeof bytes);
        replay.records[index] = MistgaleRecordAt{
            offset,
            {LoadU8(record, kMistgaleRecordCharacterOffset), LoadU8(record, kMistgaleRecordCard1Offset),
             LoadU8(record, kMistgaleRecordCard2Offset), LoadU8(record, kMistgaleRecordColourOffset),
             LoadU8(record, kMistgaleRecordStageOffset)}};
    }
    return replay;
}

}  // namespace pellan
