// The Noctevar summary reader (mossel): labels to slots, the character notation and the
// last-word rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/field_values_printer.h"
#include "plugins/mossel/characters.h"
#include "userblock/noctevar_summary.h"

namespace pellan {
namespace {

using enum NoctevarField;
using Values = FieldValues<NoctevarField>;

// One summary text, the name form for the character line, and the fields it must produce. From the
// cases, form 0 gives the alphabet notation, 1 the full name and 2 the name as written.
struct NoctevarCase {
    const char* what;
    std::string summary;
    int nameBlt;
    Values expected;
};

// A line without CR LF, an empty value, or an unknown label leaves the row unchanged, and a later
// line for the same label replaces the earlier value. A character value found in the table is
// rewritten into the chosen form, and any text after the match is dropped. Text that matches no
// row is copied unchanged.
TEST(NoctevarSummary, FillsTheSlotsOfKnownLabels) {
    const std::vector<NoctevarCase> cases = {
        {"every label",
         "プレイヤー名\tたろう\r\nプレイ時刻\t2026/12/11 14:05\r\nキャラ名\t朝霧　志乃\r\n難易度\tHard\r\n"
         "最終ステージ\t6A\r\nカード名\tNo.001 氷の符\r\nミス回数\t2\r\nボム回数\t3\r\nスコア\t4321000\r\n"
         "処理落ち率\t0.05\r\n人間率\t51.20\r\nゲームのバージョン\t1.00\r\n",
         2,
         {{Player, "たろう"}, {PlayTime, "2026/12/11 14:05"}, {Character, "朝霧　志乃"}, {Difficulty, "Hard"},
          {FinalStage, "6A"}, {Card, "No.001 氷の符"}, {Misses, "2"}, {Bombs, "3"}, {Score, "4321000"}, {SlowRate, "0.05"},
          {HumanRate, "51.20"}, {Version, "1.00"}}},
        {"the column label of the version is no summary label", "バージョン\t1.00\r\n", 0, {}},
        {"TAB, label, TAB, TAB, value", "\tスコア\t\t99\r\n", 0, {{Score, "99"}}},
        {"a label with nothing after its TAB keeps the earlier value", "スコア\t1\r\nスコア\t\r\n", 0, {{Score, "1"}}},
        {"the last line of a label wins", "スコア\t1\r\nスコア\t2\r\n", 0, {{Score, "2"}}},
        {"the last line without CR LF is ignored", "スコア\t1\r\nスコア\t2", 0, {{Score, "1"}}},
        {"team, alphabet form", "キャラ名\t志乃＆ヴェルナ\r\n", 0, {{Character, "Sh & Ve"}}},
        {"team, full name", "キャラ名\t志乃＆ヴェルナ\r\n", 1, {{Character, "志乃＆ヴェルナ"}}},
        {"single, full name with a half-width space", "キャラ名\t朝霧　志乃\r\n", 1, {{Character, "朝霧 志乃"}}},
        {"katakana name, full name", "キャラ名\tヴェルナ・Ｓ\r\n", 1, {{Character, "ヴェルナ・ソルティア"}}},
        {"katakana name, as written", "キャラ名\tヴェルナ・Ｓ\r\n", 2, {{Character, "ヴェルナ・Ｓ"}}},
        {"more text after the form is dropped", "キャラ名\t月代　紗夜（幻）\r\n", 0, {{Character, "Saya"}}},
        {"a half-width space matches no row", "キャラ名\t月代 紗夜\r\n", 0, {{Character, "月代 紗夜"}}},
        {"the last word", "難易度\tNormal\r\nカード名\tNo.206 終の符\r\n", 0,
         {{Difficulty, "Last Word"}, {Card, "No.206 終の符"}}},
        {"an empty final stage line does not count", "難易度\tNormal\r\n最終ステージ\t\r\nカード名\tNo.222\r\n", 0,
         {{Difficulty, "Last Word"}, {Card, "No.222"}}},
        {"a final stage keeps the difficulty", "難易度\tNormal\r\n最終ステージ\t4\r\nカード名\tNo.210\r\n", 0,
         {{Difficulty, "Normal"}, {FinalStage, "4"}, {Card, "No.210"}}},
        {"empty summary", "", 0, {}},
    };
    // Each case starts from an empty row, so the expected fields are everything the summary alone
    // produces.
    for (const NoctevarCase& c : cases) {
        Values row;
        FillNoctevarSummary(SummaryLines(c.summary), kNoctevarCharacters, c.nameBlt, row);
        EXPECT_EQ(row, c.expected) << c.what;
    }
}

// The rule needs Difficulty to be exactly "Normal", no FinalStage field, and a Card that starts
// with "No." followed by three bytes reading 206 to 222. "No.2065" therefore passes, while a wrong
// prefix, a sign or space, or a number out of range fails.
TEST(NoctevarSummary, LastWordRuleBounds) {
    const struct {
        const char* difficulty;
        const char* finalStage;  // null: none
        const char* card;
        bool lastWord;
    } cases[] = {
        {"Normal", nullptr, "No.206", true},
        {"Normal", nullptr, "No.222 x", true},
        {"Normal", nullptr, "No.2065", true},   // only three bytes are read
        {"Normal", nullptr, "No.205 x", false},
        {"Normal", nullptr, "No.223 x", false},
        {"Normal", nullptr, "No.21", false},    // five bytes
        {"Normal", nullptr, "No. 21x", false},  // reads 21
        {"Normal", nullptr, "No.+21", false},
        {"Normal", nullptr, "no.210", false},
        {"Normal", nullptr, "xNo.210", false},
        {"Normal", "6", "No.210", false},
        {"normal", nullptr, "No.210", false},
        {"Normal ", nullptr, "No.210", false},
        {"Hard", nullptr, "No.210", false},
        {nullptr, nullptr, "No.210", false},
    };
    for (const auto& c : cases) {
        Values row;
        // Difficulty and FinalStage are set only when the case gives them, so a null difficulty
        // checks a row that lacks the field.
        if (c.difficulty) row.Set(Difficulty, c.difficulty);
        if (c.finalStage) row.Set(FinalStage, c.finalStage);
        row.Set(Card, c.card);
        // Expected is a copy in which only Difficulty may change, so the rule must leave Card and
        // FinalStage as they were.
        Values expected = row;
        if (c.lastWord) expected.Set(Difficulty, "Last Word");
        ApplyLastWordRule(row);
        EXPECT_EQ(row, expected) << (c.difficulty ? c.difficulty : "-") << " " << c.card;
    }
}

}  // namespace
}  // namespace pellan
