#include "userblock/folialux_summary.h"

#include <cstring>
#include <optional>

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

// The last value of each item, as views into the summary: only those reach the row.
struct LastValues {
    std::optional<std::string_view> single[std::size(kSingleTokenItems)];
    std::optional<std::string_view> date[2];
    std::optional<std::string_view> slowRate;
};

void ReadTokenLine(std::string_view line, LastValues& last) {
    std::string_view tokens[3];
    const std::size_t count = LeadingItems(line, " ", tokens);
    if (count < 2) return;
    const std::string_view item = tokens[0];
    for (std::size_t i = 0; i < std::size(kSingleTokenItems); ++i) {
        if (item == kSingleTokenItems[i].name) {
            last.single[i] = tokens[1];
            return;
        }
    }
    if (item == "Date" && count >= 3) {
        last.date[0] = tokens[1];
        last.date[1] = tokens[2];
    }
    if (item == "Slow" && count >= 3 && tokens[1] == "Rate") last.slowRate = tokens[2];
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

void FillFolialuxSummary(std::string_view summary, FieldValues<FolialuxField>& row) {
    LastValues last;
    ForEachTerminatedLine(summary, [&last](std::string_view line) { ReadTokenLine(line, last); });
    for (std::size_t i = 0; i < std::size(kSingleTokenItems); ++i)
        if (last.single[i]) row.Set(kSingleTokenItems[i].field, *last.single[i]);
    // Each part kept whole up to a slot's bytes keeps those bytes of the joined date as well.
    if (last.date[0]) {
        const std::string_view day = KeptValue(*last.date[0]), time = KeptValue(*last.date[1]);
        char date[2 * kSlotSize + 1];
        std::memcpy(date, day.data(), day.size());
        date[day.size()] = ' ';
        std::memcpy(date + day.size() + 1, time.data(), time.size());
        row.Set(Date, std::string_view(date, day.size() + 1 + time.size()));
    }
    if (last.slowRate) row.Set(SlowRate, *last.slowRate);
    row.Set(Stage, ComposeStage(ShownText(row, Level), ShownText(row, Scene)));
}

}  // namespace pellan
