#pragma once
// The Noctevar (mossel) summary: CR LF lines of a Japanese label, a TAB and the value. The
// character is shown in the notation NameBlt chooses, and the difficulty "Normal" of a replay
// of the last-word cards becomes "Last Word".
#include <cstddef>
#include <string_view>

#include "userblock/character_table.h"
#include "util/slot_values.h"

namespace pellan {

namespace noctevar {
constexpr std::size_t kCharacterSlot = 5;
constexpr std::size_t kDifficultySlot = 6;
constexpr std::size_t kFinalStageSlot = 7;
constexpr std::size_t kCardSlot = 8;
}  // namespace noctevar

// Stores the value of each known label (the last line of a label wins), the character through
// the table, then applies the last-word rule, also to an empty summary.
void FillNoctevarSummary(std::string_view summary, CharacterTable characters, int nameBlt, SlotValues& row);

// The difficulty becomes "Last Word" when there is no final stage, the difficulty is exactly
// "Normal" and the card is "No." followed by a number from 206 to 222 in its next three bytes.
void ApplyLastWordRule(SlotValues& row);

}  // namespace pellan
