#include "userblock/noctevar_summary.h"

#include <cstdlib>
#include <optional>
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
    // The last value of each label, as a view into the summary: only those reach the row.
    std::optional<std::string_view> last[std::size(kLabels)];
    ForEachLabelledValue(summary, kLabels, [&](const SummaryKey& label, std::string_view value) {
        last[&label - kLabels] = value;
    });
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        if (!last[i]) continue;
        const std::size_t slot = kLabels[i].slot;
        row[slot] = KeptValue(slot == noctevar::kCharacterSlot ? ShownCharacter(characters, *last[i], nameBlt) : *last[i]);
    }
    ApplyLastWordRule(row);
}

}  // namespace pellan
