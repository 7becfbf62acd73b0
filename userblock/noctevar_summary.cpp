#include "userblock/noctevar_summary.h"

#include <cstdlib>
#include <string>

#include "userblock/old_generation_lines.h"

namespace pellan {

namespace {

constexpr SummaryKey kLabels[] = {
    {"プレイヤー名", 3},
    {"プレイ時刻", 4},
    {"キャラ名", noctevar::kCharacterSlot},
    {"難易度", noctevar::kDifficultySlot},
    {"最終ステージ", noctevar::kFinalStageSlot},
    {"カード名", noctevar::kCardSlot},
    {"ミス回数", 9},
    {"ボム回数", 10},
    {"スコア", 11},
    {"処理落ち率", 12},
    {"人間率", 13},
    {"ゲームのバージョン", 14},
};

constexpr std::string_view kCardPrefix = "No.";
constexpr int kFirstLastWordCard = 206;
constexpr int kFinalLastWordCard = 222;

std::string_view SlotText(const SlotValues& row, std::size_t slot) {
    auto found = row.find(slot);
    return found == row.end() ? std::string_view() : std::string_view(found->second);
}

// The card number after "No.": its next three bytes read as atoi reads them (leading blanks
// and a sign accepted, digits up to the first other byte). Needs at least 6 bytes of card.
bool IsLastWordCard(std::string_view card) {
    if (card.size() < 6 || card.substr(0, kCardPrefix.size()) != kCardPrefix) return false;
    int number = std::atoi(std::string(card.substr(kCardPrefix.size(), 3)).c_str());
    return number >= kFirstLastWordCard && number <= kFinalLastWordCard;
}

}  // namespace

void ApplyLastWordRule(SlotValues& row) {
    if (!SlotText(row, noctevar::kFinalStageSlot).empty()) return;
    if (SlotText(row, noctevar::kDifficultySlot) != "Normal") return;
    if (IsLastWordCard(SlotText(row, noctevar::kCardSlot))) row[noctevar::kDifficultySlot] = "Last Word";
}

void FillNoctevarSummary(std::string_view summary, CharacterTable characters, int nameBlt, SlotValues& row) {
    for (LabelledValue& found : LabelledValues(summary, kLabels)) {
        std::size_t slot = found.label->slot;
        row[slot] = slot == noctevar::kCharacterSlot ? ShownCharacter(characters, found.value, nameBlt)
                                                     : std::move(found.value);
    }
    ApplyLastWordRule(row);
}

}  // namespace pellan
