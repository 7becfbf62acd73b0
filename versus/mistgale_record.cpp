#include "versus/mistgale_record.h"

#include "util/byte_load.h"

namespace pellan {

std::optional<std::size_t> MistgaleRecordOffset(ByteView bytes, const MistgaleHeader& header, std::size_t index) {
    if (index >= header.SlotCount()) return std::nullopt;
    // The test already bounds every used slot so that this sum fits 32 bits; summing in 64 bits
    // keeps a header made by hand from wrapping into the header as well.
    std::uint64_t offset = std::uint64_t(header.HeaderSize()) + header.slots[index];
    if (offset > bytes.size() || !HasBytes(bytes, std::size_t(offset), kMistgaleRecordReadBytes)) return std::nullopt;
    return std::size_t(offset);
}

std::optional<MistgaleStageRecord> ReadMistgaleRecord(ByteView bytes, const MistgaleHeader& header, std::size_t index) {
    std::optional<std::size_t> offset = MistgaleRecordOffset(bytes, header, index);
    if (!offset) return std::nullopt;
    ByteView record = bytes.subspan(*offset, kMistgaleRecordReadBytes);
    return MistgaleStageRecord{LoadU8(record, kMistgaleRecordCharacterOffset), LoadU8(record, kMistgaleRecordCard1Offset),
                               LoadU8(record, kMistgaleRecordCard2Offset), LoadU8(record, kMistgaleRecordColourOffset),
                               LoadU8(record, kMistgaleRecordStageOffset)};
}

}  // namespace pellan
