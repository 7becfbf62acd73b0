#include "userblock/bloomfrey_summary.h"

#include <optional>

#include "userblock/old_generation_lines.h"
#include "util/text_split.h"

namespace pellan {

namespace {

constexpr SummaryKey kLabels[] = {
    {"プレイヤー名", 3},
    {"プレイ時刻", 4},
    {"難易度", 5},
    {"モード", bloomfrey::kModeSlot},
    {"使用キャラ", bloomfrey::kCharacterSlot},
    {"対戦キャラ", bloomfrey::kOpponentSlot},
    {"初期体力", 9},
    {"ゲームのバージョン", 10},
};

constexpr std::string_view kEasyMode = "Easy";
constexpr std::string_view kEasyModeShown = "Match 妖怪 vs 妖怪";

}  // namespace

std::string ShownOpponents(CharacterTable characters, std::string_view value, int nameBlt) {
    if (nameBlt != 0 && nameBlt != 1) return KeptValue(value);
    std::string_view items[3];
    if (LeadingItems(value, " ", items) < 3 || items[1] != "vs") return KeptValue(value);
    int first = FindCharacterRow(characters, items[0]);
    int second = FindCharacterRow(characters, items[2]);
    if (first < 0 || second < 0) return KeptValue(value);
    std::string shown(NameForm(characters[std::size_t(first)], nameBlt));
    shown += " vs ";
    shown += NameForm(characters[std::size_t(second)], nameBlt);
    return shown;
}

void FillBloomfreySummary(std::string_view summary, CharacterTable characters, int nameBlt, SlotValues& row) {
    // The last value of each label, as a view into the summary: only those reach the row.
    std::optional<std::string_view> last[std::size(kLabels)];
    ForEachLabelledValue(summary, kLabels, [&](const SummaryKey& label, std::string_view value) {
        last[&label - kLabels] = value;
    });
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        if (!last[i]) continue;
        const std::string_view value = *last[i];
        std::string& slot = row[kLabels[i].slot];
        switch (kLabels[i].slot) {
            case bloomfrey::kModeSlot: slot = value == kEasyMode ? std::string(kEasyModeShown) : KeptValue(value); break;
            case bloomfrey::kCharacterSlot: slot = KeptValue(ShownCharacter(characters, value, nameBlt)); break;
            case bloomfrey::kOpponentSlot: slot = ShownOpponents(characters, value, nameBlt); break;
            default: slot = KeptValue(value); break;
        }
    }
}

}  // namespace pellan
