#include "mistgale/mistgale_header.h"

#include <algorithm>

#include "util/byte_load.h"
#include "versus/replay_extension.h"

namespace pellan {

namespace {

// The used-slot condition. A used slot (below stageCount) holds the offset of its record from
// the end of the header, and the game lays the records out one after the other, so:
//  - it is greater than the slot before it (slot 0 is 0, so slot 1 is at least 1), and
//  - the record's read bytes could lie in a file whose size is a 32-bit number behind the
//    larger, 60-byte header: slot <= 0xFFFFFFFF - 60 - 7.
// The second part rejects offsets that no replay can hold (0xFFFFFFFF and the like) and makes
// header size + slot + record bytes a sum that never wraps, not even in a 32-bit size_t, so a
// record can never seem to lie inside the header. Whether the record lies inside the file is
// not part of the test: the test sees only the first 60 bytes, which is all that IsSupported
// may get from a host, and a record that lies past the end is shown empty instead (see
// mistgale_record.h).
constexpr std::uint32_t kLastUsableSlot =
    std::uint32_t(0xFFFFFFFFu - kMistgaleNewHeaderSize - kMistgaleRecordReadBytes);

std::uint32_t SlotAt(ByteView head, std::size_t slot) {
    return LoadU32(head, kMistgaleSlotsOffset + slot * kMistgaleSlotBytes);
}

// A slot at or beyond stageCount holds 0; one below it meets the used-slot condition.
bool SlotRuleHolds(ByteView head, std::uint8_t stageCount, std::size_t slot) {
    std::uint32_t value = SlotAt(head, slot);
    if (slot >= stageCount) return value == 0;
    return value > SlotAt(head, slot - 1) && value <= kLastUsableSlot;
}

bool SlotRuleHoldsFor(ByteView head, std::uint8_t stageCount, std::size_t first, std::size_t end) {
    for (std::size_t slot = first; slot < end; ++slot)
        if (!SlotRuleHolds(head, stageCount, slot)) return false;
    return true;
}

}  // namespace

int CheckMistgaleReplay(ByteView bytes, std::string_view fileName) {
    if (!HasBytes(bytes, 0, kMistgaleTestBytes)) return kNotMistgale;
    if (!fileName.empty() && !HasVersusReplayExtension(fileName)) return kNotMistgale;

    std::uint8_t month = LoadU8(bytes, kMistgaleMonthOffset);
    std::uint8_t day = LoadU8(bytes, kMistgaleDayOffset);
    if (month < 1 || month > 12 || day < 1 || day > 31) return kNotMistgale;

    std::uint8_t stageCount = LoadU8(bytes, kMistgaleStageCountOffset);
    if (LoadU8(bytes, kMistgaleP1CharacterOffset) > kMistgaleLastCharacter ||
        LoadU8(bytes, kMistgaleDifficultyOffset) > kMistgaleLastDifficulty || stageCount > kMistgaleMaxStageCount ||
        LoadU8(bytes, kMistgaleP1ColourOffset) > kMistgaleLastColour)
        return kNotMistgale;

    if (SlotAt(bytes, 0) != 0) return kNotMistgale;
    if (LoadU8(bytes, kMistgaleP1Card1Offset) > kMistgaleLastCardChoice ||
        LoadU8(bytes, kMistgaleP1Card2Offset) > kMistgaleLastCardChoice)
        return kNotMistgale;
    if (!SlotRuleHoldsFor(bytes, stageCount, 1, kMistgaleOldSlotCount)) return kNotMistgale;

    // Bytes 48 to 59 are slots 7 to 9 in the new format and the start of record 0 in the old one.
    if (stageCount <= kMistgaleOldSlotCount) {
        for (std::size_t slot = kMistgaleOldSlotCount; slot < kMistgaleNewSlotCount; ++slot)
            if (SlotAt(bytes, slot) != 0) return kMistgaleOldFormat;
        return kMistgaleNewFormat;
    }
    return SlotRuleHoldsFor(bytes, stageCount, kMistgaleOldSlotCount, kMistgaleNewSlotCount) ? kMistgaleNewFormat
                                                                                            : kMistgaleOldFormat;
}

std::size_t MistgaleHeader::HeaderSize() const {
    return format == kMistgaleOldFormat ? kMistgaleOldHeaderSize : kMistgaleNewHeaderSize;
}

std::size_t MistgaleHeader::SlotCount() const {
    return format == kMistgaleOldFormat ? kMistgaleOldSlotCount : kMistgaleNewSlotCount;
}

std::size_t MistgaleHeader::ListedStages() const { return std::min<std::size_t>(stageCount, SlotCount()); }

std::optional<MistgaleHeader> ReadMistgaleHeader(ByteView bytes) {
    MistgaleHeader header;
    header.format = CheckMistgaleReplay(bytes, {});
    if (header.format == kNotMistgale) return std::nullopt;
    header.month = LoadU8(bytes, kMistgaleMonthOffset);
    header.day = LoadU8(bytes, kMistgaleDayOffset);
    header.p1Character = LoadU8(bytes, kMistgaleP1CharacterOffset);
    header.p1Card1 = LoadU8(bytes, kMistgaleP1Card1Offset);
    header.p1Card2 = LoadU8(bytes, kMistgaleP1Card2Offset);
    header.p1Colour = LoadU8(bytes, kMistgaleP1ColourOffset);
    header.difficulty = LoadU8(bytes, kMistgaleDifficultyOffset);
    header.stageCount = LoadU8(bytes, kMistgaleStageCountOffset);
    for (std::size_t slot = 0; slot < header.SlotCount(); ++slot) header.slots[slot] = SlotAt(bytes, slot);
    return header;
}

}  // namespace pellan
