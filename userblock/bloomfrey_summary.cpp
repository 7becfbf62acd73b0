/*
 * Turns the labelled lines of a Bloomfrey summary into a row of fields. ForEachLabelledValue hands
 * each line whose label is in kLabels, with its value, to FillBloomfreySummary, which stores the
 * value and rewrites the mode, the character and the opponents. The notation of a character comes
 * from the table, chosen by nameBlt. ShownOpponents falls back to KeptValue of the unchanged value
 * whenever it cannot rebuild it.
 */
#include "userblock/bloomfrey_summary.h"


#include "userblock/old_generation_lines.h"
#include "util/text_split.h"

namespace pellan {

namespace {

using enum BloomfreyField;

// Labels are compared with a line's whole first TAB item, so their order does not matter as long
// as each one is distinct.
constexpr SummaryKey<BloomfreyField> kLabels[] = {
    {"プレイヤー名", Player}, {"プレイ時刻", PlayTime}, {"難易度", Difficulty}, {"モード", Mode},
    {"使用キャラ", Character}, {"対戦キャラ", Opponents}, {"初期体力", Stamina}, {"ゲームのバージョン", Version},
};

// Only this exact value is replaced; any other mode is stored as written.
constexpr std::string_view kEasyMode = "Easy";
constexpr std::string_view kEasyModeShown = "Match 妖怪 vs 妖怪";

}  // namespace

std::string ShownOpponents(CharacterTable characters, std::string_view value, int nameBlt) {
    if (nameBlt != 0 && nameBlt != 1) return std::string(KeptValue(value));
    std::string_view items[3];
    // "A vs B extra" gives three leading items and keeps going; "A VS B" or "A vs" falls back.
    if (LeadingItems(value, " ", items) < 3 || items[1] != "vs") return std::string(KeptValue(value));
    // Rows are matched by prefix, so an item with bytes after a known written form still finds its
    // row.
    int first = FindCharacterRow(characters, items[0]);
    int second = FindCharacterRow(characters, items[2]);
    if (first < 0 || second < 0) return std::string(KeptValue(value));
    // A new string is needed because the result joins two table views with a separator.
    std::string shown(NameForm(characters[std::size_t(first)], nameBlt));
    shown += " vs ";
    shown += NameForm(characters[std::size_t(second)], nameBlt);
    return shown;
}

void FillBloomfreySummary(const SummaryLines& summary, CharacterTable characters, int nameBlt,
                          FieldValues<BloomfreyField>& row) {
    // A later line of a label replaces the value of an earlier one; each value is rewritten
    // from its own line, so the rewrite of the last is what stays.
    ForEachLabelledValue<BloomfreyField>(summary, kLabels, [&](const SummaryKey<BloomfreyField>& label,
                                                               std::string_view value) {
        const BloomfreyField field = label.field;
        switch (field) {
            // Both arms are string_views, so the shown mode is a view into a constant or into the
            // line.
            case Mode: row.Set(field, value == kEasyMode ? kEasyModeShown : value); break;
            case Character: row.Set(field, ShownCharacter(characters, value, nameBlt)); break;
            case Opponents: row.Set(field, ShownOpponents(characters, value, nameBlt)); break;
            default: row.Set(field, value); break;
        }
    });
}

}  // namespace pellan
