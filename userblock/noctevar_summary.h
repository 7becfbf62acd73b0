#pragma once
// The Noctevar (mossel) summary: CR LF lines of a Japanese label, a TAB and the value. The
// character is shown in the notation NameBlt chooses, and the difficulty "Normal" of a replay
// of the last-word cards becomes "Last Word".
#include <cstddef>
#include <string_view>

#include "userblock/character_table.h"
#include "userblock/summary_lines.h"
#include "util/record_values.h"

namespace pellan {

// The fields of a Noctevar summary, one per label.
enum class NoctevarField {
    Player, PlayTime, Character, Difficulty, FinalStage, Card, Misses, Bombs, Score, SlowRate, HumanRate, Version,
    Count
};

// Stores the value of each known label (the last line of a label wins), the character through
// the table, then applies the last-word rule, also to an empty summary.
void FillNoctevarSummary(const SummaryLines& summary, CharacterTable characters, int nameBlt,
                         FieldValues<NoctevarField>& row);

// The difficulty becomes "Last Word" when there is no final stage, the difficulty is exactly
// "Normal" and the card is "No." followed by a number from 206 to 222 in its next three bytes.
void ApplyLastWordRule(FieldValues<NoctevarField>& row);

}  // namespace pellan
