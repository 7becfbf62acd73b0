#include "userblock/bloomfrey_summary.h"

#include <optional>

#include "userblock/old_generation_lines.h"
#include "util/text_split.h"

namespace pellan {

namespace {

using enum BloomfreyField;

constexpr SummaryKey<BloomfreyField> kLabels[] = {
    {"プレイヤー名", Player}, {"プレイ時刻", PlayTime}, {"難易度", Difficulty}, {"モード", Mode},
    {"使用キャラ", Character}, {"対戦キャラ", Opponents}, {"初期体力", Stamina}, {"ゲームのバージョン", Version},
};

constexpr std::string_view kEasyMode = "Easy";
constexpr std::string_view kEasyModeShown = "Match 妖怪 vs 妖怪";

}  // namespace

std::string ShownOpponents(CharacterTable characters, std::string_view value, int nameBlt) {
    if (nameBlt != 0 && nameBlt != 1) return std::string(KeptValue(value));
    std::string_view items[3];
    if (LeadingItems(value, " ", items) < 3 || items[1] != "vs") return std::string(KeptValue(value));
    int first = FindCharacterRow(characters, items[0]);
    int second = FindCharacterRow(characters, items[2]);
    if (first < 0 || second < 0) return std::string(KeptValue(value));
    std::string shown(NameForm(characters[std::size_t(first)], nameBlt));
    shown += " vs ";
    shown += NameForm(characters[std::size_t(second)], nameBlt);
    return shown;
}

void FillBloomfreySummary(std::string_view summary, CharacterTable characters, int nameBlt,
                          FieldValues<BloomfreyField>& row) {
    // Only the last value of each label reaches the row.
    const auto last = LastValueOfEachLabel(summary, kLabels);
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        if (!last[i]) continue;
        const std::string_view value = *last[i];
        const BloomfreyField field = kLabels[i].field;
        switch (field) {
            case Mode: row.Set(field, value == kEasyMode ? kEasyModeShown : value); break;
            case Character: row.Set(field, ShownCharacter(characters, value, nameBlt)); break;
            case Opponents: row.Set(field, ShownOpponents(characters, value, nameBlt)); break;
            default: row.Set(field, value); break;
        }
    }
}

}  // namespace pellan
