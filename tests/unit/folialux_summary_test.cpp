// The Folialux summary reader (quillet): which token lines fill which slot, and the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/field_values_printer.h"
#include "userblock/folialux_summary.h"

namespace pellan {
namespace {

using enum FolialuxField;
using Values = FieldValues<FolialuxField>;

// The stage when neither level nor scene was read: the empty level padded to two spaces, then the
// dash and an empty scene.
const std::string kEmptyStage = "  -";

// One summary text and the complete row it must produce; what labels the case in failure messages.
struct FolialuxCase {
    const char* what;
    std::string summary;
    Values expected;
};

TEST(FolialuxSummary, FillsTheSlotsOfItemLines) {
    // Lines end only at CR LF and tokens split only at spaces, so a lone LF stays inside a token
    // ("1\nName") and a final line without CR LF is not read. Every expected row holds a Stage
    // even when no level or scene was read. An item line with a missing or malformed value leaves
    // an earlier value in its slot.
    const std::vector<FolialuxCase> cases = {
        {"every item",
         "Version 1.00\r\nName Aldren\r\nLevel 3\r\nScene 7\r\nDate 26/12/11 14:30\r\nScore 98760\r\n"
         "Slow Rate 0.52\r\n",
         {{Version, "1.00"}, {Name, "Aldren"}, {Level, "3"}, {Scene, "7"},
          {Stage, " 3-7"}, {Date, "26/12/11 14:30"}, {Score, "98760"}, {SlowRate, "0.52"}}},
        {"empty summary", "", {{Stage, kEmptyStage}}},
        {"only the first word of a name", "Name Aldren Vey\r\n", {{Name, "Aldren"}, {Stage, kEmptyStage}}},
        {"runs of spaces separate like one", "  Score   42  \r\n", {{Score, "42"}, {Stage, kEmptyStage}}},
        {"a tab does not separate", "Score\t42\r\nName\tA B\r\n", {{Stage, kEmptyStage}}},
        {"lowercase item", "score 42\r\nNAME A\r\n", {{Stage, kEmptyStage}}},
        {"item without value", "Score\r\nScore \r\n", {{Stage, kEmptyStage}}},
        {"the whole token names the item", "Scores 1\r\nScor 2\r\n", {{Stage, kEmptyStage}}},
        {"last line without CR LF", "Score 1\r\nName A", {{Score, "1"}, {Stage, kEmptyStage}}},
        {"lone LF is part of the line", "Score 1\nName A\r\n", {{Score, "1\nName"}, {Stage, kEmptyStage}}},
        {"the last line of an item wins", "Score 1\r\nScore 2\r\nScore\r\n",
         {{Score, "2"}, {Stage, kEmptyStage}}},
        {"date of one token is ignored", "Date 26/12/11\r\n", {{Stage, kEmptyStage}}},
        {"date with a third token dropped", "Date 26/12/11 14:30 JST\r\nDate x\r\n",
         {{Date, "26/12/11 14:30"}, {Stage, kEmptyStage}}},
        {"slow needs the word Rate", "Slow 0.52\r\nSlow rate 0.5\r\nSlow Rate\r\n", {{Stage, kEmptyStage}}},
        {"slow rate", "Slow Rate 1.5 %\r\n", {{SlowRate, "1.5"}, {Stage, kEmptyStage}}},
        {"Shift-JIS tokens, 0x20 is never a trail byte", "Name \x82\xA0\x95\x5C x\r\n",
         {{Name, "\x82\xA0\x95\x5C"}, {Stage, kEmptyStage}}},
        {"lead byte at the end of the text", "Name a\r\nName \x82", {{Name, "a"}, {Stage, kEmptyStage}}},
        {"level and scene", "Level 12\r\nScene Ex\r\n", {{Level, "12"}, {Scene, "Ex"}, {Stage, "12-Ex"}}},
        {"scene only", "Scene 4\r\n", {{Scene, "4"}, {Stage, "  -4"}}},
    };
    for (const FolialuxCase& c : cases) {
        Values row;
        // Each case fills a fresh row and the whole row is compared, so a slot filled by mistake
        // fails as surely as one left empty.
        FillFolialuxSummary(SummaryLines(c.summary), row);
        EXPECT_EQ(row, c.expected) << c.what;
    }
}

// The level is right-aligned in two bytes and never cut ("123-"). A double-byte character already
// fills both bytes, so it gets no padding.
TEST(FolialuxSummary, ComposeStagePadsTheLevelToTwoBytes) {
    const struct {
        std::string level, scene, stage;
    } cases[] = {
        {"", "", "  -"},
        {"3", "7", " 3-7"},
        {"10", "1", "10-1"},
        {"123", "", "123-"},
        {"\x82\x50", "\x82\x51", "\x82\x50-\x82\x51"},  // one double-byte character fills the field
    };
    for (const auto& c : cases) EXPECT_EQ(ComposeStage(c.level, c.scene), c.stage) << c.level;
}

// Values beyond a slot: the reader keeps what a slot can show of them (the row cuts them), and
// the stage is composed from the level and scene as their slots show them.
TEST(FolialuxSummary, StageIsComposedFromTheSlotTexts) {
    // Text returns all 512 bytes, but the stage uses only the 510 the slot shows, which leaves out
    // the trailing double-byte character; a level that long gets no padding before "-9".
    const std::string level = std::string(510, 'L') + "\x82\xA0";  // 512 bytes; the slot shows 510
    Values row;
    FillFolialuxSummary(SummaryLines("Level " + level + "\r\nScene 9\r\n"), row);
    EXPECT_EQ(row.Text(Level), level);
    EXPECT_EQ(row.Text(Stage), std::string(510, 'L') + "-9");

    // With a level of over 100000 bytes the reader keeps only its first 512, the same value as
    // above, so the stage comes out alike.
    const std::string longer = level + std::string(100000, 'x');
    Values kept;
    FillFolialuxSummary(SummaryLines("Level " + longer + "\r\nScene 9\r\nDate " + longer + " " + longer + "\r\n"), kept);
    EXPECT_EQ(kept.Text(Level), level);
    EXPECT_EQ(kept.Text(Stage), std::string(510, 'L') + "-9");
    EXPECT_EQ(kept.Text(Date), level);  // the date's first 512 bytes, all from its first token
}

}  // namespace
}  // namespace pellan
