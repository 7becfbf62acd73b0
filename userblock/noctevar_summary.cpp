#include "userblock/noctevar_summary.h"

#include <cstdlib>
#include <string>

#include "userblock/old_generation_lines.h"

namespace pellan {

namespace {

using enum NoctevarField;

constexpr SummaryKey<NoctevarField> kLabels[] = {
    {"プレイヤー名", Player}, {"プレイ時刻", PlayTime}, {"キャラ名", Character},  {"難易度", Difficulty},
    {"最終ステージ", FinalStage}, {"カード名", Card},   {"ミス回数", Misses},     {"ボム回数", Bombs},
    {"スコア", Score},        {"処理落ち率", SlowRate}, {"人間率", HumanRate},    {"ゲームのバージョン", Version},
};

constexpr std::string_view kCardPrefix = "No.";
constexpr int kFirstLastWordCard = 206;
constexpr int kFinalLastWordCard = 222;

// The card number after "No.": its next three bytes read as atoi reads them (leading blanks
// and a sign accepted, digits up to the first other byte). Needs at least 6 bytes of card.
bool IsLastWordCard(std::string_view card) {
    if (card.size() < 6 || card.substr(0, kCardPrefix.size()) != kCardPrefix) return false;
    int number = std::atoi(std::string(card.substr(kCardPrefix.size(), 3)).c_str());
    return number >= kFirstLastWordCard && number <= kFinalLastWordCard;
}

}  // namespace

void ApplyLastWordRule(FieldValues<NoctevarField>& row) {
    if (!row.Text(FinalStage).empty()) return;
    if (row.Text(Difficulty) != "Normal") return;
    if (IsLastWordCard(row.Text(Card))) row.Set(Difficulty, "Last Word");
}

void FillNoctevarSummary(const SummaryLines& summary, CharacterTable characters, int nameBlt,
                         FieldValues<NoctevarField>& row) {
    // A later line of a label replaces the value of an earlier one.
    ForEachLabelledValue<NoctevarField>(summary, kLabels, [&](const SummaryKey<NoctevarField>& label,
                                                              std::string_view value) {
        row.Set(label.field, label.field == Character ? ShownCharacter(characters, value, nameBlt) : value);
    });
    ApplyLastWordRule(row);
}

}  // namespace pellan
