#pragma once
// What sundrel shows of a Mistgale replay: the values of its row and its details text.
#include <cstddef>
#include <string>
#include <string_view>

#include "util/slot_values.h"
#include "versus/mistgale_record.h"
#include "versus/mistgale_tables.h"

namespace pellan {

// The slots of sundrel's row that the record fills (the others are the host's).
inline constexpr std::size_t kMistgaleRowSlots = 17;
inline constexpr std::size_t kMistgaleNumberSlot = 2;
inline constexpr std::size_t kMistgalePlayerSlot = 3;
inline constexpr std::size_t kMistgaleDateSlot = 4;
inline constexpr std::size_t kMistgaleDifficultySlot = 5;
inline constexpr std::size_t kMistgaleP1Slot = 6;
inline constexpr std::size_t kMistgaleP1Card1Slot = 7;
inline constexpr std::size_t kMistgaleP1Card2Slot = 8;
inline constexpr std::size_t kMistgaleP2Slot = 9;
inline constexpr std::size_t kMistgaleP2Card1Slot = 10;
inline constexpr std::size_t kMistgaleP2Card2Slot = 11;
inline constexpr std::size_t kMistgaleStageSlot = 12;
inline constexpr std::size_t kMistgaleVersionSlot = 13;
inline constexpr std::size_t kMistgaleFormatSlot = 14;

// The labels of the two formats, shown in "リプレイ仕様".
std::string_view MistgaleFormatLabel(int format);

// Everything the record code needs besides the bytes. fileName is the replay's path, or empty
// when the host handed over the bytes: then the replay number and the version are left out.
// versionName is the version looked up for the file's date stamp; the caller supplies it.
struct MistgaleShowContext {
    const MistgaleTables& tables;
    MistgaleNameForm nameForm = MistgaleNameForm::Romanized;
    std::string_view fileName;
    std::string_view versionName;
};

// The row values of a decoded replay.
SlotValues MistgaleRowValues(const MistgaleReplay& replay, const MistgaleShowContext& context);

// The details text (Shift-JIS, lines ending in CR LF) of a decoded replay.
std::string MistgaleDetailsText(const MistgaleReplay& replay, const MistgaleShowContext& context);

}  // namespace pellan
