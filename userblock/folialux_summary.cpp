#include "userblock/folialux_summary.h"

#include "userblock/old_generation_lines.h"
#include "util/sjis.h"
#include "util/text_split.h"

namespace pellan {

namespace {

// Items whose value is the one token after the name.
struct TokenItem {
    std::string_view name;
    std::size_t slot;
};
constexpr TokenItem kSingleTokenItems[] = {
    {"Version", folialux::kVersionSlot}, {"Name", folialux::kNameSlot},   {"Level", folialux::kLevelSlot},
    {"Scene", folialux::kSceneSlot},     {"Score", folialux::kScoreSlot},
};

// A row slot holds at most 511 bytes; the stage is composed from what the slots hold.
constexpr std::size_t kSlotTextBytes = 511;

std::string SlotText(const SlotValues& row, std::size_t slot) {
    auto found = row.find(slot);
    if (found == row.end()) return {};
    return std::string(CutToBytes(found->second, kSlotTextBytes));
}

void ReadTokenLine(const TextList& tokens, SlotValues& row) {
    if (tokens.size() < 2) return;
    const std::string& item = tokens[0];
    for (const TokenItem& single : kSingleTokenItems) {
        if (item == single.name) {
            row[single.slot] = tokens[1];
            return;
        }
    }
    if (item == "Date" && tokens.size() >= 3) row[folialux::kDateSlot] = tokens[1] + " " + tokens[2];
    if (item == "Slow" && tokens.size() >= 3 && tokens[1] == "Rate") row[folialux::kSlowRateSlot] = tokens[2];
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

void FillFolialuxSummary(std::string_view summary, SlotValues& row) {
    for (std::string_view line : TerminatedLines(summary)) ReadTokenLine(SplitTextAny(line, " "), row);
    row[folialux::kStageSlot] =
        ComposeStage(SlotText(row, folialux::kLevelSlot), SlotText(row, folialux::kSceneSlot));
}

}  // namespace pellan
