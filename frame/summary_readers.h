#pragma once
// The summary readers that a plug-in descriptor can choose, in the frame's common form.
#include <span>

#include "frame/settings.h"
#include "userblock/bloomfrey_summary.h"
#include "userblock/character_table.h"
#include "userblock/noctevar_summary.h"
#include "userblock/summary_values.h"
#include "userblock/user_block_reader.h"

namespace pellan {

// varesk, dunmere, kolbrin: "Key value" lines (see FillSummaryRow).
void ReadNewGenerationSummary(const FoundUserBlock& summary, const PluginSettings& settings,
                              std::span<const SummaryKey> keys, SlotValues& row);

// quillet: space-separated tokens, the stage composed from level and scene (see
// FillFolialuxSummary). Its items are fixed; keys is not used.
void ReadFolialuxSummary(const FoundUserBlock& summary, const PluginSettings& settings,
                         std::span<const SummaryKey> keys, SlotValues& row);

// mossel: "label TAB value" lines, the character shown through the game's table as NameBlt
// chooses (see FillNoctevarSummary). Its labels are fixed; keys is not used.
template <const CharacterTable& kCharacters>
void ReadNoctevarSummary(const FoundUserBlock& summary, const PluginSettings& settings, std::span<const SummaryKey>,
                         SlotValues& row) {
    FillNoctevarSummary(summary.Text(), kCharacters, settings.NameBlt, row);
}

// peltra: label lines as mossel's, the mode, the character used and the opponents rewritten
// (see FillBloomfreySummary). Its labels are fixed; keys is not used.
template <const CharacterTable& kCharacters>
void ReadBloomfreySummary(const FoundUserBlock& summary, const PluginSettings& settings, std::span<const SummaryKey>,
                          SlotValues& row) {
    FillBloomfreySummary(summary.Text(), kCharacters, settings.NameBlt, row);
}

}  // namespace pellan
