// The Bloomfrey summary reader (peltra): labels to slots, the "Easy" mode, the character used
// and the opponents under each NameBlt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/field_values_printer.h"
#include "plugins/peltra/characters.h"
#include "userblock/bloomfrey_summary.h"

namespace pellan {
namespace {

using enum BloomfreyField;
using Values = FieldValues<BloomfreyField>;

// summary is tab-separated label and value lines; nameBlt selects the form in which character
// names are shown.
struct BloomfreyCase {
    const char* what;
    std::string summary;
    int nameBlt;
    Values expected;
};

// A line counts only when it ends with CR LF and has a tab, and for each label the last such line
// wins. Mode "Easy" exactly, under nameBlt 2, becomes the fixed text; other spellings stay as
// written. nameBlt 0 gives the alphabet form of a known character, 1 the full name and 2 the text
// as written.
TEST(BloomfreySummary, FillsTheSlotsOfKnownLabels) {
    const std::string easy = "Match 妖怪 vs 妖怪";
    const std::vector<BloomfreyCase> cases = {
        {"every label, as written",
         "プレイヤー名\tたろう\r\nプレイ時刻\t2026/12/11 14:05\r\n難易度\tHard\r\nモード\tStory\r\n"
         "使用キャラ\t遥\r\n対戦キャラ\t雫 vs 凛\r\n初期体力\t5\r\nゲームのバージョン\t1.02\r\n",
         2,
         {{Player, "たろう"}, {PlayTime, "2026/12/11 14:05"}, {Difficulty, "Hard"}, {Mode, "Story"}, {Character, "遥"},
          {Opponents, "雫 vs 凛"}, {Stamina, "5"}, {Version, "1.02"}}},
        {"mossel's labels are not peltra's", "キャラ名\t遥\r\nスコア\t1\r\n", 0, {}},
        {"mode Easy", "モード\tEasy\r\n", 2, {{Mode, easy}}},
        {"mode in other letters or with more text", "モード\teasy\r\nモード\tEasy!\r\n", 0, {{Mode, "Easy!"}}},
        {"mode Easy then another", "モード\tEasy\r\nモード\tStory\r\n", 0, {{Mode, "Story"}}},
        {"character used, alphabet form", "使用キャラ\t遥\r\n", 0, {{Character, "Haruka"}}},
        {"character used, full name", "使用キャラ\t遥\r\n", 1, {{Character, "春日 遥"}}},
        {"character used, several parts", "使用キャラ\tエルミナ\r\n", 1, {{Character, "エルミナ・ロゼ・クラウディア"}}},
        {"character used, single name", "使用キャラ\t真白\r\n", 1, {{Character, "真白"}}},
        {"character used, unknown", "使用キャラ\t誰か\r\n", 0, {{Character, "誰か"}}},
        {"the last line of a label wins", "使用キャラ\t遥\r\n使用キャラ\t雫\r\n使用キャラ\r\n", 0,
         {{Character, "Shizuku"}}},
        {"the last line without CR LF is ignored", "初期体力\t3\r\n初期体力\t4", 0, {{Stamina, "3"}}},
        {"an empty summary fills nothing", "", 0, {}},
    };
    for (const BloomfreyCase& c : cases) {
        // Starts empty in each case, so only the slots this summary fills are compared.
        Values row;
        FillBloomfreySummary(SummaryLines(c.summary), kBloomfreyCharacters, c.nameBlt, row);
        EXPECT_EQ(row, c.expected) << c.what;
    }
}

// Only a lowercase "vs" between spaces is split, and items past the first two are dropped. Unknown
// names, a missing item, other separators and nameBlt 2 or 3 leave the text as written.
TEST(BloomfreySummary, OpponentsAreRebuiltFromBothTableForms) {
    const struct {
        std::string value;
        int nameBlt;
        std::string shown;
    } cases[] = {
        {"雫 vs 凛", 0, "Shizuku vs Rin"},
        {"雫 vs 凛", 1, "氷室 雫 vs 御影 凛"},
        {"雫 vs 凛", 2, "雫 vs 凛"},
        {"  雫   vs  凛 ", 0, "Shizuku vs Rin"},       // runs of spaces give no empty items
        {"雫 vs 凛 vs 茜", 0, "Shizuku vs Rin"},       // items after the third are dropped
        {"ノエルちゃん vs 真白", 1, "ノエル・ヴァンシュタイン vs 真白"},  // further text of a known name is dropped
        {"雫 VS 凛", 0, "雫 VS 凛"},
        {"雫 vs", 0, "雫 vs"},
        {"雫 vs 誰か", 0, "雫 vs 誰か"},
        {"誰か vs 凛", 1, "誰か vs 凛"},
        {"雫\tvs\t凛", 0, "雫\tvs\t凛"},              // only the space separates
        {"雫 vs 凛", 3, "雫 vs 凛"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownOpponents(kBloomfreyCharacters, c.value, c.nameBlt), c.shown) << c.value << " " << c.nameBlt;
}

}  // namespace
}  // namespace pellan
