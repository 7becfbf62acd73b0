#pragma once
// The header of a Mistgale replay (".rep"): player name, day of play, player 1, difficulty,
// the number of stages and the offsets of the stage records. The game wrote it in two
// formats: the old one has room for 7 record offsets (48 bytes), the new one for 10 (60).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "util/byte_view.h"

namespace pellan {

// Field offsets from the start of the file.
inline constexpr std::size_t kMistgaleNameOffset = 0;
inline constexpr std::size_t kMistgaleNameBytes = 8;
inline constexpr std::size_t kMistgaleMonthOffset = 8;
inline constexpr std::size_t kMistgaleDayOffset = 9;
inline constexpr std::size_t kMistgaleP1CharacterOffset = 10;
inline constexpr std::size_t kMistgaleP1Card1Offset = 11;
inline constexpr std::size_t kMistgaleP1Card2Offset = 12;
inline constexpr std::size_t kMistgaleDifficultyOffset = 13;
inline constexpr std::size_t kMistgaleStageCountOffset = 14;
inline constexpr std::size_t kMistgaleP1ColourOffset = 16;
inline constexpr std::size_t kMistgaleSlotsOffset = 20;  // 32-bit record offsets, from the end of the header
inline constexpr std::size_t kMistgaleSlotBytes = 4;

// A stage record, at header size + its slot: the opponent, its cards and colour, and the stage.
// The rest of the record (the match data) is not read.
inline constexpr std::size_t kMistgaleRecordCharacterOffset = 0;
inline constexpr std::size_t kMistgaleRecordCard1Offset = 1;
inline constexpr std::size_t kMistgaleRecordCard2Offset = 2;
inline constexpr std::size_t kMistgaleRecordColourOffset = 3;
inline constexpr std::size_t kMistgaleRecordStageOffset = 6;
inline constexpr std::size_t kMistgaleRecordReadBytes = 7;

inline constexpr std::size_t kMistgaleOldHeaderSize = 48;
inline constexpr std::size_t kMistgaleNewHeaderSize = 60;
inline constexpr std::size_t kMistgaleOldSlotCount = 7;
inline constexpr std::size_t kMistgaleNewSlotCount = 10;
// The leading bytes the test reads: IsSupported reads just these from a file.
inline constexpr std::size_t kMistgaleTestBytes = kMistgaleNewHeaderSize;

inline constexpr std::uint8_t kMistgaleLastCharacter = 10;
inline constexpr std::uint8_t kMistgaleLastCardChoice = 2;
inline constexpr std::uint8_t kMistgaleLastColour = 1;
inline constexpr std::uint8_t kMistgaleLastDifficulty = 8;
inline constexpr std::uint8_t kMistgaleMaxStageCount = 10;

// Difficulty 0 is a duel, 1 to 4 the story levels, 5 to 8 arcade at the same levels.
inline constexpr std::uint8_t kMistgaleDuel = 0;
inline constexpr std::uint8_t kMistgaleLastStoryLevel = 4;

// Results of CheckMistgaleReplay, which IsSupported answers as they stand.
inline constexpr int kNotMistgale = 0;
inline constexpr int kMistgaleOldFormat = 2;
inline constexpr int kMistgaleNewFormat = 3;

// 0, or the format (2 old, 3 new) of the replay that bytes begin. fileName is the path, whose
// extension must be "rep" in any letter case, or empty when the host handed over the bytes.
// Only the first 60 bytes are read, so those 60 alone give the same answer as the whole file.
int CheckMistgaleReplay(ByteView bytes, std::string_view fileName);

// The header of an accepted replay.
struct MistgaleHeader {
    int format = kNotMistgale;
    std::uint8_t month = 0, day = 0;
    std::uint8_t p1Character = 0, p1Card1 = 0, p1Card2 = 0, p1Colour = 0;
    std::uint8_t difficulty = 0;
    std::uint8_t stageCount = 0;
    std::array<std::uint32_t, kMistgaleNewSlotCount> slots{};  // only the format's slots; the rest 0

    std::size_t HeaderSize() const;
    std::size_t SlotCount() const;  // 7 or 10
    bool IsDuel() const { return difficulty == kMistgaleDuel; }
    bool IsStory() const { return difficulty >= 1 && difficulty <= kMistgaleLastStoryLevel; }
    // The stage records listed and edited: stageCount, at most as many as the format has slots.
    std::size_t ListedStages() const;
};

// The header when bytes begin a replay (tested with an empty file name), else none.
std::optional<MistgaleHeader> ReadMistgaleHeader(ByteView bytes);

}  // namespace pellan
