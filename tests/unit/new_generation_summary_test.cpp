// The new-generation summary reader: which lines fill which slot, verbatim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/field_values_printer.h"
#include "userblock/new_generation_summary.h"
#include "util/bounded_text.h"

namespace pellan {
namespace {

// The key table of varesk and kolbrin, and dunmere's, which has no "Chara " or "Rank ".
using enum NewGenerationField;
using Values = FieldValues<NewGenerationField>;
constexpr SummaryKey<NewGenerationField> kFullKeys[] = {
    {"Version ", Version}, {"Name ", Name},   {"Date ", Date},   {"Chara ", Chara},
    {"Rank ", Rank},       {"Stage ", Stage}, {"Score ", Score}, {"Slow Rate ", SlowRate}};
constexpr SummaryKey<NewGenerationField> kShortKeys[] = {{"Version ", Version}, {"Name ", Name},   {"Date ", Date},
                                                         {"Stage ", Stage},     {"Score ", Score}, {"Slow Rate ", SlowRate}};

struct SummaryCase {
    const char* what;
    std::string summary;
    Values expected;
};

TEST(NewGenerationSummaryTest, FillsTheFieldsOfRecognisedLines) {
    const std::vector<SummaryCase> cases = {
        {"every key, CR LF lines",
         "Version 1.00\r\nName Aldren\r\nDate 26/12/11 14:30\r\nChara Ilva A\r\nRank Hard\r\nStage All Clear\r\n"
         "Score 123456780\r\nSlow Rate 0.52\r\n",
         {{Version, "1.00"}, {Name, "Aldren"}, {Date, "26/12/11 14:30"}, {Chara, "Ilva A"}, {Rank, "Hard"}, {Stage, "All Clear"},
          {Score, "123456780"}, {SlowRate, "0.52"}}},
        {"last line without CR LF", "Name A\r\nScore 10", {{Name, "A"}, {Score, "10"}}},
        {"LF-only line ends", "Name A\nScore 10\nStage 3\n", {{Name, "A"}, {Score, "10"}, {Stage, "3"}}},
        {"a lone LF before a later CR LF stays inside its line", "Name A\nScore 10\r\nStage 3",
         {{Name, "A\nScore 10"}, {Stage, "3"}}},
        {"a lone CR never ends a line", "Name A\rScore 10\r\n", {{Name, "A\rScore 10"}}},
        {"leading spaces of a value stay", "Name  Aldren  \r\n", {{Name, " Aldren  "}}},
        {"a key alone gives an empty value", "Name \r\n", {{Name, ""}}},
        {"the last line of a key wins, also when empty", "Name A\r\nName B\r\nScore 5\r\nScore \r\n",
         {{Name, "B"}, {Score, ""}}},
        {"other letter case or no space is no key", "name A\r\nNAME B\r\nName\r\nScore:5\r\nSlow rate 1\r\n", {}},
        {"text before the key is no key", " Name A\r\nxScore 5\r\n", {}},
        {"Shift-JIS values are copied verbatim", "Name \x82\xA0\x5C\x83\x5C\r\n", {{Name, "\x82\xA0\x5C\x83\x5C"}}},
        {"empty summary", "", {}},
    };
    for (const SummaryCase& c : cases) {
        Values row;
        FillSummaryRow(SummaryLines(c.summary), kFullKeys, row);
        EXPECT_EQ(row, c.expected) << c.what;
    }
}

TEST(NewGenerationSummaryTest, ShortKeyTableIgnoresCharacterAndRank) {
    Values row;
    FillSummaryRow(SummaryLines("Chara Ilva\r\nRank Hard\r\nStage 6\r\nVersion 1.1\r\n"), kShortKeys, row);
    EXPECT_EQ(row, (Values{{Stage, "6"}, {Version, "1.1"}}));
}

TEST(NewGenerationSummaryTest, MatchSummaryKeyNeedsTheWholeKey) {
    std::string_view value = "untouched";
    EXPECT_FALSE(MatchSummaryKey("Slow Rat", "Slow Rate ", value));
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(MatchSummaryKey("Slow Rate 1.5 ", "Slow Rate ", value));
    EXPECT_EQ(value, "1.5 ");
}

// A reader keeps of a value what its slot can show: the slot then holds exactly what the whole
// value would have given it, wherever the cut falls among single and double-byte characters.
TEST(KeptValue, ASlotShowsWhatTheWholeValueWouldGiveIt) {
    const std::string lead = "\x82";   // a lead byte; followed by 0xA0 it begins "あ"
    const std::string kana = "\x82\xA0";
    const std::string values[] = {
        "",
        std::string(511, 'a'),
        std::string(512, 'a'),
        std::string(100000, 'a'),
        std::string(510, 'a') + kana + "tail",       // the character at 510 does not fit
        std::string(509, 'a') + kana + kana + "x",   // the one at 509 does, the next not
        std::string(511, 'a') + kana,
        std::string(510, 'a') + lead,                 // a lead byte ends the value
        std::string(510, 'a') + "\x82\x20" + std::string(600, 'b'),  // a lead without a trail
    };
    for (const std::string& value : values) {
        char whole[kSlotSize] = {}, kept[kSlotSize] = {};
        CopyOrAppend(whole, sizeof whole, value);
        CopyOrAppend(kept, sizeof kept, KeptValue(value));
        EXPECT_EQ(std::string(kept), std::string(whole)) << value.size();
        EXPECT_LE(KeptValue(value).size(), kSlotSize);
    }
}

TEST(NewGenerationSummaryTest, AHugeValueIsKeptAsFarAsItsSlotShowsIt) {
    const std::string name(1 << 20, 'n');
    Values row;
    FillSummaryRow(SummaryLines("Name " + name + "\r\nScore 5\r\n"), kFullKeys, row);
    EXPECT_EQ(row, (Values{{Name, name.substr(0, kSlotSize)}, {Score, "5"}}));
}

}  // namespace
}  // namespace pellan
