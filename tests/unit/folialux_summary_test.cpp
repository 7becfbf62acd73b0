// The Folialux summary reader (quillet): which token lines fill which slot, and the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "userblock/folialux_summary.h"

namespace pellan {
namespace {

using namespace folialux;

const std::string kEmptyStage = "  -";

struct FolialuxCase {
    const char* what;
    std::string summary;
    SlotValues expected;
};

TEST(FolialuxSummary, FillsTheSlotsOfItemLines) {
    const std::vector<FolialuxCase> cases = {
        {"every item",
         "Version 1.00\r\nName Aldren\r\nLevel 3\r\nScene 7\r\nDate 26/12/11 14:30\r\nScore 98760\r\n"
         "Slow Rate 0.52\r\n",
         {{kVersionSlot, "1.00"}, {kNameSlot, "Aldren"}, {kLevelSlot, "3"}, {kSceneSlot, "7"},
          {kStageSlot, " 3-7"}, {kDateSlot, "26/12/11 14:30"}, {kScoreSlot, "98760"}, {kSlowRateSlot, "0.52"}}},
        {"empty summary", "", {{kStageSlot, kEmptyStage}}},
        {"only the first word of a name", "Name Aldren Vey\r\n", {{kNameSlot, "Aldren"}, {kStageSlot, kEmptyStage}}},
        {"runs of spaces separate like one", "  Score   42  \r\n", {{kScoreSlot, "42"}, {kStageSlot, kEmptyStage}}},
        {"a tab does not separate", "Score\t42\r\nName\tA B\r\n", {{kStageSlot, kEmptyStage}}},
        {"lowercase item", "score 42\r\nNAME A\r\n", {{kStageSlot, kEmptyStage}}},
        {"item without value", "Score\r\nScore \r\n", {{kStageSlot, kEmptyStage}}},
        {"the whole token names the item", "Scores 1\r\nScor 2\r\n", {{kStageSlot, kEmptyStage}}},
        {"last line without CR LF", "Score 1\r\nName A", {{kScoreSlot, "1"}, {kStageSlot, kEmptyStage}}},
        {"lone LF is part of the line", "Score 1\nName A\r\n", {{kScoreSlot, "1\nName"}, {kStageSlot, kEmptyStage}}},
        {"the last line of an item wins", "Score 1\r\nScore 2\r\nScore\r\n",
         {{kScoreSlot, "2"}, {kStageSlot, kEmptyStage}}},
        {"date of one token is ignored", "Date 26/12/11\r\n", {{kStageSlot, kEmptyStage}}},
        {"date with a third token dropped", "Date 26/12/11 14:30 JST\r\nDate x\r\n",
         {{kDateSlot, "26/12/11 14:30"}, {kStageSlot, kEmptyStage}}},
        {"slow needs the word Rate", "Slow 0.52\r\nSlow rate 0.5\r\nSlow Rate\r\n", {{kStageSlot, kEmptyStage}}},
        {"slow rate", "Slow Rate 1.5 %\r\n", {{kSlowRateSlot, "1.5"}, {kStageSlot, kEmptyStage}}},
        {"Shift-JIS tokens, 0x20 is never a trail byte", "Name \x82\xA0\x95\x5C x\r\n",
         {{kNameSlot, "\x82\xA0\x95\x5C"}, {kStageSlot, kEmptyStage}}},
        {"lead byte at the end of the text", "Name a\r\nName \x82", {{kNameSlot, "a"}, {kStageSlot, kEmptyStage}}},
        {"level and scene", "Level 12\r\nScene Ex\r\n", {{kLevelSlot, "12"}, {kSceneSlot, "Ex"}, {kStageSlot, "12-Ex"}}},
        {"scene only", "Scene 4\r\n", {{kSceneSlot, "4"}, {kStageSlot, "  -4"}}},
    };
    for (const FolialuxCase& c : cases) {
        SlotValues row;
        FillFolialuxSummary(c.summary, row);
        EXPECT_EQ(row, c.expected) << c.what;
    }
}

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
    const std::string level = std::string(510, 'L') + "\x82\xA0";  // 512 bytes; the slot shows 510
    SlotValues row;
    FillFolialuxSummary("Level " + level + "\r\nScene 9\r\n", row);
    EXPECT_EQ(row[kLevelSlot], level);
    EXPECT_EQ(row[kStageSlot], std::string(510, 'L') + "-9");

    const std::string longer = level + std::string(100000, 'x');
    SlotValues kept;
    FillFolialuxSummary("Level " + longer + "\r\nScene 9\r\nDate " + longer + " " + longer + "\r\n", kept);
    EXPECT_EQ(kept[kLevelSlot], level);
    EXPECT_EQ(kept[kStageSlot], std::string(510, 'L') + "-9");
    EXPECT_EQ(kept[kDateSlot], level);  // the date's first 512 bytes, all from its first token
}

}  // namespace
}  // namespace pellan
