#include "userblock/bloomfrey_summary.h"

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
    if (nameBlt != 0 && nameBlt != 1) return std::string(value);
    TextList items = SplitText(value, ' ');
    if (items.size() < 3 || items[1] != "vs") return std::string(value);
    int first = FindCharacterRow(characters, items[0]);
    int second = FindCharacterRow(characters, items[2]);
    if (first < 0 || second < 0) return std::string(value);
    std::string shown(NameForm(characters[std::size_t(first)], nameBlt));
    shown += " vs ";
    shown += NameForm(characters[std::size_t(second)], nameBlt);
    return shown;
}

void FillBloomfreySummary(std::string_view summary, CharacterTable characters, int nameBlt, SlotValues& row) {
    for (LabelledValue& found : LabelledValues(summary, kLabels)) {
        std::string& slot = row[found.label->slot];
        switch (found.label->slot) {
            case bloomfrey::kModeSlot:
                slot = found.value == kEasyMode ? std::string(kEasyModeShown) : std::move(found.value);
                break;
            case bloomfrey::kCharacterSlot: slot = ShownCharacter(characters, found.value, nameBlt); break;
            case bloomfrey::kOpponentSlot: slot = ShownOpponents(characters, found.value, nameBlt); break;
            default: slot = std::move(found.value); break;
        }
    }
}

}  // namespace pellan
