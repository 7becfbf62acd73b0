#include "userblock/folialux_summary.h"

#include <cstring>

#include "userblock/old_generation_lines.h"
#include "util/sjis.h"
#include "util/text_split.h"

namespace pellan {

namespace {

// Items whose value is the one token after the name.
using enum FolialuxField;

struct TokenItem {
    std::string_view name;
    FolialuxField field;
};
constexpr TokenItem kSingleTokenItems[] = {
    {"Version", Version}, {"Name", Name}, {"Level", Level}, {"Scene", Scene}, {"Score", Score},
};

// A row slot holds at most 511 bytes; the stage is composed from what the columns show.
constexpr std::size_t kSlotTextBytes = 511;

std::string_view ShownText(const FieldValues<FolialuxField>& row, FolialuxField field) {
    return CutToBytes(row.Text(field), kSlotTextBytes);
}

// The value of the item a line names, into its field: a later line of an item replaces the
// value of an earlier one.
void ReadTokenLine(std::string_view line, FieldValues<FolialuxField>& row) {
    std::string_view tokens[3];
    const std::size_t count = LeadingItems(line, " ", tokens);
    if (count < 2) return;
    const std::string_view item = tokens[0];
    for (const TokenItem& single : kSingleTokenItems) {
        if (item == single.name) {
            row.Set(single.field, tokens[1]);
            return;
        }
    }
    if (item == "Date" && count >= 3) {
        // Each part kept whole up to a slot's bytes keeps those bytes of the joined date as well.
        const std::string_view day = KeptValue(tokens[1]), time = KeptValue(tokens[2]);
        char date[2 * kSlotSize + 1];
        std::memcpy(date, day.data(), day.size());
        date[day.size()] = ' ';
        std::memcpy(date + day.size() + 1, time.data(), time.size());
        row.Set(Date, std::string_view(date, day.size() + 1 + time.size()));
    }
    if (item == "Slow" && count >= 3 && tokens[1] == "Rate") row.Set(SlowRate, tokens[2]);
}

}  // namespace

std::string ComposeStage(std::string_view level, std::string_view scene) {
    std::string stage;
    if (level.size() < 2) stage.assign(2 - level.size(), ' ');
    stage.append(level);
    stage += '-';
    stage.append(scene);
    return stage;
}

void FillFolialuxSummary(const SummaryLines& summary, FieldValues<FolialuxField>& row) {
    // Tokens are found from the line's start at any distance, so the reader looks at the first
    // three tokens of whole lines.
    constexpr LineItems kTokens{" ", 3, {}, 0};
    summary.ForEachByItems(LineEnds::CrLfOnly, kTokens, [&row](std::string_view line) { ReadTokenLine(line, row); });
    row.Set(Stage, ComposeStage(ShownText(row, Level), ShownText(row, Scene)));
}

}  // namespace pellan
