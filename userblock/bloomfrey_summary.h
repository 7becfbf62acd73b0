#pragma once
// The Bloomfrey (peltra) summary: CR LF lines of a Japanese label, a TAB and the value, read
// as mossel's are. The mode "Easy" is shown as "Match 妖怪 vs 妖怪", the character used in the
// notation NameBlt chooses, and an opponent value "A vs B" rebuilt from both table forms.
#include <cstddef>
#include <string>
#include <string_view>

#include "userblock/character_table.h"
#include "userblock/summary_lines.h"
#include "util/record_values.h"

namespace pellan {

// The fields of a Bloomfrey summary, one per label.
enum class BloomfreyField { Player, PlayTime, Difficulty, Mode, Character, Opponents, Stamina, Version, Count };

// Stores the value of each known label (the last line of a label wins), rewritten as above.
void FillBloomfreySummary(const SummaryLines& summary, CharacterTable characters, int nameBlt,
                          FieldValues<BloomfreyField>& row);

// An opponent value of at least three space-separated items, two known characters around
// exactly "vs", as "%s vs %s" of their NameBlt forms (0 or 1); otherwise the value unchanged
// (as much of it as a slot can show: KeptValue). Items after the third are dropped.
std::string ShownOpponents(CharacterTable characters, std::string_view value, int nameBlt);

}  // namespace pellan
