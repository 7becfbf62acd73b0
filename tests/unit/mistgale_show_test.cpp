/*
 * Checks how a decoded Mistgale replay becomes list-row fields and a details text. Replay images
 * are built with the sample builder and read back through RowOf and DetailsOf. Each image comes
 * from a Player layout with fixed header values and a list of five-value records. The context
 * decides whether the path number and the version are shown, and whether names are romanized or
 * Japanese. Images are also cut, patched or given out-of-range values to check that nothing is
 * read past the data or past a table's end.
 */
#include "tests/support/field_value_walk.h"
#include "tests/support/field_values_printer.h"
#include "mistgale/mistgale_show.h"

#include <gtest/gtest.h>

#include "mistgale/mistgale_record.h"

#include <string>
#include <vector>

#include "mistgale/mistgale_names.h"
#include "tools/mistgale_replay_builder.h"

#include "mistgale_shown.h"

namespace pellan {
namespace {

using namespace std::string_literals;
using samples::BuildMistgaleReplay;
using samples::MistgaleRecordLayout;
using samples::MistgaleLayout;
using samples::PutU32;
using samples::PutU8;

constexpr auto kRomanized = MistgaleNameForm::Romanized;
constexpr auto kJapanese = MistgaleNameForm::Japanese;

ByteView View(const samples::Bytes& image) { return ByteView(image.data(), image.size()); }

// Path form: the path ends in replay007.rep, so the row carries the number "007", and the version
// string given here appears as the Version field.
MistgaleShowContext ByPath(MistgaleNameForm form = kRomanized) {
    return {MistgaleNames(), form, "C:\\replays\\replay007.rep", "v1.11a"};
}
// Memory form: with an empty path the row has neither Number nor Version, so the version text
// passed here never shows.
MistgaleShowContext InMemory(MistgaleNameForm form = kRomanized) { return {MistgaleNames(), form, "", "unused"}; }

// Player "Mio" on 04/09 with character 3 and cards 2 and 1 in colour 2P.
MistgaleLayout Player(std::uint8_t difficulty, std::vector<MistgaleRecordLayout> records, bool oldFormat = false) {
    // The name bytes decode to "Mio" because 100 ends the name before the zero bytes. Colour 1 is
    // shown as "(2P)", the stored value plus one. The difficulty byte picks the mode: 0 is a duel,
    // and the tests use 1, 2 and 4 for story and 5, 6 and 8 for arcade.
    MistgaleLayout layout;
    layout.oldFormat = oldFormat;
    layout.name = {12, 34, 40, 100, 0, 0, 0, 0};
    layout.month = 4;
    layout.day = 9;
    layout.p1Character = 3;
    layout.p1Card1 = 2;
    layout.p1Card2 = 1;
    layout.p1Colour = 1;
    layout.difficulty = difficulty;
    layout.records = std::move(records);
    return layout;
}

// Read in the builder's order as character 9, first card 0, second card 2, colour 0 and stage 20.
// A duel shows this record as the opponent, and colour 0 appears as "(1P)".
const MistgaleRecordLayout kYuzu{9, 0, 2, 0, 20};

// Stage entries 16 to 19 are empty while entry 20 is filled, so an empty stage name can come from
// an in-range index as well as from one past the 21 entries.
TEST(MistgaleNames, HaveTheCountsAndTheEmptyStages) {
    const MistgaleTables& names = MistgaleNames();
    EXPECT_EQ(names.characterNames.size(), 22u);
    EXPECT_EQ(names.spellCards.size(), 66u);
    ASSERT_EQ(names.stageNames.size(), 21u);
    for (std::size_t i = 0; i < names.stageNames.size(); ++i)
        EXPECT_EQ(names.stageNames[i].empty(), i >= 16 && i <= 19) << i;
    for (std::string_view name : names.characterNames) EXPECT_FALSE(name.empty());
    for (std::string_view card : names.spellCards) EXPECT_FALSE(card.empty());
}

// The labels reach the host in Shift-JIS: "～" is 81 60 there, "体験版" 91 CC 8C B1 94 C5.
TEST(MistgaleFormatLabel, ShiftJisBytes) {
    // Format values 3 and 2 have labels, while 0 gives an empty label rather than a failure.
    EXPECT_EQ(MistgaleFormatLabel(3), "Ver1.11\x81\x60");
    EXPECT_EQ(MistgaleFormatLabel(2), "C67\x91\xCC\x8C\xB1\x94\xC5\x81\x60Ver1.10");
    EXPECT_EQ(MistgaleFormatLabel(0), "");
}

using F = MistgaleField;
using Values = FieldValues<MistgaleField>;

TEST(MistgaleRowValues, DuelInPathForm) {
    samples::Bytes image = BuildMistgaleReplay(Player(0, {kYuzu}));
    Values expected = {
        {F::Number, "007"},
        {F::Player, "Mio"},
        {F::Date, "04/09"},
        {F::Difficulty, "Duel"},
        {F::P1, "Nagi Tsukishiro(2P)"},
        {F::P1Card1, "月技・月影"},
        {F::P1Card2, "月奥義・朧月"},
        {F::P2, "Yuzu Kagari(1P)"},
        {F::P2Card1, "火技・篝火"},
        {F::P2Card2, "火奥義・野火"},
        {F::Stage, "夜明けの岬"},
        {F::Version, "v1.11a"},
        {F::Format, "Ver1.11～"},
    };
    EXPECT_EQ(RowOf(View(image), ByPath()), expected);
}

// What the row leaves out or adds, by mode, form and format.
TEST(MistgaleRowValues, FieldsByModeFormAndFormat) {
    struct Case {
        const char* what;
        MistgaleLayout layout;
        MistgaleShowContext context;
        Values expected;
    };
    // Each case differs from the path-form duel in its own way. Memory form drops Number and
    // Version. A story replay drops the colour suffix and every opponent field, and the Japanese
    // form swaps in the Japanese name. An old-format arcade replay keeps the colour, shows "User"
    // for a path without a replay number, and uses the older format label.
    const std::vector<Case> cases = {
        {"memory form: no number, no version", Player(0, {kYuzu}), InMemory(),
         {{F::Player, "Mio"}, {F::Date, "04/09"}, {F::Difficulty, "Duel"}, {F::P1, "Nagi Tsukishiro(2P)"}, {F::P1Card1, "月技・月影"}, {F::P1Card2, "月奥義・朧月"},
          {F::P2, "Yuzu Kagari(1P)"}, {F::P2Card1, "火技・篝火"}, {F::P2Card2, "火奥義・野火"}, {F::Stage, "夜明けの岬"}, {F::Format, "Ver1.11～"}}},
        {"story: no colour, no opponent", Player(2, {kYuzu}), InMemory(kJapanese),
         {{F::Player, "Mio"}, {F::Date, "04/09"}, {F::Difficulty, "Normal"}, {F::P1, "月白凪"}, {F::P1Card1, "月技・月影"}, {F::P1Card2, "月奥義・朧月"}, {F::Format, "Ver1.11～"}}},
        {"arcade, old format: colour, no opponent", Player(8, {kYuzu}, true),
         {MistgaleNames(), kRomanized, "/r/my.rep", "Unknown"},
         {{F::Number, "User"}, {F::Player, "Mio"}, {F::Date, "04/09"}, {F::Difficulty, "Arcade-L"}, {F::P1, "Nagi Tsukishiro(2P)"}, {F::P1Card1, "月技・月影"},
          {F::P1Card2, "月奥義・朧月"}, {F::Version, "Unknown"}, {F::Format, "C67体験版～Ver1.10"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        samples::Bytes image = BuildMistgaleReplay(c.layout);
        EXPECT_EQ(RowOf(View(image), c.context), c.expected);
    }
}

// Record 0 of a duel lying past the end, or holding values outside the tables: nothing is
// read outside the data, no table is indexed past its end, and what cannot be named is empty.
TEST(MistgaleRowValues, DuelOpponentOutsideDataOrTables) {
    struct Case {
        const char* what;
        MistgaleLayout layout;
        std::size_t cutTo;  // 0: keep the whole image
        Values opponent;  // P2 to Stage
    };
    auto duel = [](MistgaleRecordLayout r) { return Player(0, {r}); };
    // Records begin at offset 60 of the built image. Cutting to 66 leaves six bytes of record 0
    // and hides every opponent field, while 67 leaves seven, which is enough for all four.
    // Character values that name nothing give only the colour suffix and empty cards, and stage
    // values that name nothing give an empty Stage.
    const std::vector<Case> cases = {
        {"no record at all", Player(0, {}), 0, {}},
        {"record cut after 6 bytes", duel(kYuzu), 66, {}},
        {"record of exactly 7 bytes", duel(kYuzu), 67,
         {{F::P2, "Yuzu Kagari(1P)"}, {F::P2Card1, "火技・篝火"}, {F::P2Card2, "火奥義・野火"}, {F::Stage, "夜明けの岬"}}},
        {"character 11", duel({11, 0, 0, 1, 0}), 0, {{F::P2, "(2P)"}, {F::P2Card1, ""}, {F::P2Card2, ""}, {F::Stage, "灯籠の坂道"}}},
        {"character 255", duel({255, 0, 0, 0, 0}), 0, {{F::P2, "(1P)"}, {F::P2Card1, ""}, {F::P2Card2, ""}, {F::Stage, "灯籠の坂道"}}},
        {"cards 3 and 255", duel({10, 3, 255, 0, 1}), 0,
         {{F::P2, "Ren Yukimori(1P)"}, {F::P2Card1, ""}, {F::P2Card2, ""}, {F::Stage, "古井戸の庭"}}},
        {"colour 7 is shown as it stands", duel({10, 2, 0, 7, 1}), 0,
         {{F::P2, "Ren Yukimori(8P)"}, {F::P2Card1, "雪技・六花"}, {F::P2Card2, "雪奥義・吹雪"}, {F::Stage, "古井戸の庭"}}},
        {"stage 16, an empty entry", duel({0, 0, 0, 0, 16}), 0,
         {{F::P2, "Sayo Hanagaki(1P)"}, {F::P2Card1, "花技・散華"}, {F::P2Card2, "花奥義・百花繚乱"}, {F::Stage, ""}}},
        {"stage 21", duel({0, 0, 0, 0, 21}), 0,
         {{F::P2, "Sayo Hanagaki(1P)"}, {F::P2Card1, "花技・散華"}, {F::P2Card2, "花奥義・百花繚乱"}, {F::Stage, ""}}},
        {"stage 255", duel({0, 0, 0, 0, 255}), 0,
         {{F::P2, "Sayo Hanagaki(1P)"}, {F::P2Card1, "花技・散華"}, {F::P2Card2, "花奥義・百花繚乱"}, {F::Stage, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        samples::Bytes image = BuildMistgaleReplay(c.layout);
        // Shrinking the image after it is built makes the decoder see data that ends partway
        // through the records.
        if (c.cutTo != 0) image.resize(c.cutTo);
        Values row = RowOf(View(image), InMemory());
        Values opponent;
        // Only fields present in the row are copied, so an empty expected list means the opponent
        // fields are absent, not empty strings.
        for (MistgaleField field : {F::P2, F::P2Card1, F::P2Card2, F::Stage})
            if (row.Find(field)) opponent.Set(field, row.Text(field));
        EXPECT_EQ(opponent, c.opponent);
        // The header name is still decoded, so a missing or bad record changes only the opponent
        // fields.
        EXPECT_EQ(row.Text(F::Player), "Mio");
    }
}

TEST(MistgaleRowValues, NotAReplayGivesNoValues) {
    samples::Bytes image = BuildMistgaleReplay(Player(0, {kYuzu}));
    // Writing 13 into the byte at offset 8 makes DecodeMistgaleReplay reject the image, so both
    // helpers give nothing: no row fields and an empty details text.
    PutU8(image, 8, 13);
    EXPECT_EQ(testing::ValueCount(RowOf(View(image), ByPath())), 0u);
    EXPECT_EQ(DetailsOf(View(image), ByPath()), "");
}

// Every line ends in CR LF, and labels are separated from values by one or two TABs. In path form
// a duel adds the version line, lists the opponent under "2P", and ends with its stage line.
TEST(MistgaleDetailsText, Duel) {
    samples::Bytes image = BuildMistgaleReplay(Player(0, {kYuzu}));
    EXPECT_EQ(DetailsOf(View(image), ByPath()),
              "プレイヤー名\tMio\r\n"
              "プレイ時刻\t04/09\r\n"
              "難易度\t\tDuel\r\n"
              "推定バージョン\tv1.11a\r\n"
              "\r\n"
              "1P\r\n"
              " キャラ名\t\tNagi Tsukishiro(2P)\r\n"
              " スペルカード壱符\t月技・月影\r\n"
              " スペルカード弐符\t月奥義・朧月\r\n"
              "\r\n"
              "2P\r\n"
              " キャラ名\t\tYuzu Kagari(1P)\r\n"
              " スペルカード壱符\t火技・篝火\r\n"
              " スペルカード弐符\t火奥義・野火\r\n"
              "\r\n"
              "対戦ステージ\t夜明けの岬\r\n"s);
}

// The head shared by the story texts: memory form adds no version line, and difficulty 4 shows as
// Lunatic.
const std::string kStoryHead =
    "プレイヤー名\tMio\r\n"
    "プレイ時刻\t04/09\r\n"
    "難易度\t\tLunatic\r\n"
    "\r\n"
    "1P\r\n"
    " キャラ名\t\t月白凪\r\n"
    " スペルカード壱符\t月技・月影\r\n"
    " スペルカード弐符\t月奥義・朧月\r\n"
    "\r\n";

// Story stage lines take their number from each record's stage value, not its position, so 1, 2
// and 200 appear as stored. Character 12 has no name, so its line ends right after the TABs.
TEST(MistgaleDetailsText, StoryInJapaneseListsStageNumbersAsTheyStand) {
    samples::Bytes image = BuildMistgaleReplay(Player(4, {{1, 0, 0, 0, 1}, {10, 0, 0, 0, 2}, {12, 0, 0, 0, 200}}));
    EXPECT_EQ(DetailsOf(View(image), InMemory(kJapanese)),
              kStoryHead + "STAGE 1\t\t風早巴\r\nSTAGE 2\t\t雪森蓮\r\nSTAGE 200\t\t\r\n");
}

// Arcade numbers the stage blocks by position, 1 and 2; the stage values 3 and 15 only choose the
// names on the 対戦ステージ lines. Each block ends with an empty line.
TEST(MistgaleDetailsText, ArcadeListsEachStage) {
    samples::Bytes image = BuildMistgaleReplay(Player(6, {{1, 1, 2, 1, 3}, {5, 0, 0, 0, 15}}));
    EXPECT_EQ(DetailsOf(View(image), InMemory()),
              "プレイヤー名\tMio\r\n"
              "プレイ時刻\t04/09\r\n"
              "難易度\t\tArcade-N\r\n"
              "\r\n"
              "1P\r\n"
              " キャラ名\t\tNagi Tsukishiro(2P)\r\n"
              " スペルカード壱符\t月技・月影\r\n"
              " スペルカード弐符\t月奥義・朧月\r\n"
              "\r\n"
              "STAGE 1\r\n"
              " キャラ名\t\tTomoe Kazahaya(2P)\r\n"
              " スペルカード壱符\t風技・疾風\r\n"
              " スペルカード弐符\t風奥義・野分\r\n"
              " 対戦ステージ\t鐘楼の屋根\r\n"
              "\r\n"
              "STAGE 2\r\n"
              " キャラ名\t\tShizuku Amagiri(1P)\r\n"
              " スペルカード壱符\t雨技・時雨\r\n"
              " スペルカード弐符\t雨奥義・五月雨\r\n"
              " 対戦ステージ\t水車小屋\r\n"
              "\r\n"s);
}

// Counts the "STAGE" lines the details text lists.
std::size_t StageLines(const std::string& text) {
    // Every STAGE line follows the CR LF of the line before it, so searching for CR LF plus "STAGE
    // " counts them. Restarting the search at at + 1 moves past each match.
    std::size_t count = 0;
    for (std::size_t at = text.find("\r\nSTAGE "); at != std::string::npos; at = text.find("\r\nSTAGE ", at + 1)) ++count;
    return count;
}

TEST(MistgaleDetailsText, ListsTheStagesTheFormatAndTheDataHold) {
    struct Case {
        const char* what;
        MistgaleLayout layout;
        std::size_t cutTo;
        std::size_t stages;
    };
    std::vector<MistgaleRecordLayout> ten(10, MistgaleRecordLayout{});
    // With 16-byte records after the 60-byte header, 60 + 2 * 16 + 6 cuts six bytes into the third
    // record, so two stages are listed. The old format lists 7 where ten records are present, and
    // a duel lists none.
    const std::vector<Case> cases = {
        {"new format arcade, 10 stages", Player(5, ten), 0, 10},
        {"old format arcade, stageCount 10: 7", Player(5, ten, true), 0, 7},
        {"old format story, stageCount 10: 7", Player(1, ten, true), 0, 7},
        {"duel lists no stages", Player(0, ten), 0, 0},
        {"arcade cut inside record 3", Player(5, ten), 60 + 2 * 16 + 6, 2},
        {"story cut inside record 3", Player(1, ten), 60 + 2 * 16 + 6, 2},
        {"arcade cut to the header", Player(5, ten), 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        samples::Bytes image = BuildMistgaleReplay(c.layout);
        if (c.cutTo != 0) image.resize(c.cutTo);
        EXPECT_EQ(StageLines(DetailsOf(View(image), InMemory())), c.stages);
    }
}

TEST(MistgaleDetailsText, FarSlotsReadNothing) {
    samples::Bytes image = BuildMistgaleReplay(Player(5, {{}, {}}));
    // With the 32-bit value at offset 24 set to 0xFFFFFFBC, only one of the two built records is
    // listed as a STAGE line, and nothing is read for the far slot.
    PutU32(image, 24, 0xFFFFFFBCu);  // the largest slot the test lets through
    EXPECT_EQ(StageLines(DetailsOf(View(image), InMemory())), 1u);
}

}  // namespace
}  // namespace pellan
