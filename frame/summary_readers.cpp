/*
 * Adapts two summary parsers to the frame's common reader form, handing each the summary block's
 * text and the row.
 */
#include "frame/summary_readers.h"

#include "userblock/folialux_summary.h"
#include "userblock/new_generation_summary.h"

namespace pellan {

void ReadNewGenerationSummary(const FoundUserBlock& summary, const PluginSettings&, std::span<const SummaryKey> keys,
                              SlotValues& row) {
    // Settings are not read; the text and keys go straight to FillSummaryRow.
    FillSummaryRow(summary.Text(), keys, row);
}

void ReadFolialuxSummary(const FoundUserBlock& summary, const PluginSettings&, std::span<const SummaryKey>,
                         SlotValues& row) {
    FillFolialuxSummary(summary.Text(), row);
}

}  // namespace pellan
