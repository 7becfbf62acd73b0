// Each plug-in's column table: which column shows which field, read back through the table by
// the column's label. The tables' static_asserts prove that every field has one column; these
// tables catch a field given to the wrong column (two labels swapped, a field moved).
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "frame/column_info.h"
#include "plugins/Skarn/columns.h"
#include "plugins/dunmere/columns.h"
#include "plugins/mossel/columns.h"
#include "plugins/new_generation_layout.h"
#include "plugins/peltra/columns.h"
#include "plugins/quillet/columns.h"
#include "plugins/sundrel/columns.h"

namespace pellan {
namespace {

// The label of the one column that shows what, or nothing.
std::optional<std::string_view> LabelShowing(std::span<const ColumnEntry> columns, const ColumnField& what) {
    // Stays empty until a column matches. A second match returns nullopt, so a field shown twice
    // reads the same as one not shown and fails the label comparison.
    std::optional<std::string_view> label;
    for (const ColumnEntry& column : columns) {
        // A column matches only when both its source and its field index agree, so the same index
        // from a different source is another field.
        if (column.shows.from != what.from || column.shows.field != what.field) continue;
        if (label) return std::nullopt;  // shown twice
        label = column.label;
    }
    return label;
}

struct FieldLabel {
    ColumnField field;
    std::string_view label;
};

// Counts the columns whose hostColumn is kPluginFills, so host-filled columns such as the file
// name stay out of the count. The table must list exactly the columns the plug-in fills, and each
// listed field must find its one label.
void ExpectLabels(std::span<const ColumnEntry> columns, const std::vector<FieldLabel>& table) {
    std::size_t filled = 0;
    for (const ColumnEntry& column : columns) filled += column.hostColumn == kPluginFills;
    EXPECT_EQ(table.size(), filled) << "every column the plug-in fills is in the table";
    for (const FieldLabel& entry : table) EXPECT_EQ(LabelShowing(columns, entry.field), entry.label) << entry.label;
}

// The replay number and the comment take their own constants, kShowsReplayNumber and
// kShowsComment, instead of Shows of an enum value.
TEST(ColumnFields, VareskAndKolbrin) {
    using enum NewGenerationField;
    ExpectLabels(new_generation::kColumns, {
        {kShowsReplayNumber, "No."},
        {Shows(Name), "プレイヤー名"},
        {Shows(Date), "プレイ時刻"},
        {Shows(Chara), "使用キャラ"},
        {Shows(Rank), "難易度"},
        {Shows(Stage), "ステージ"},
        {Shows(Score), "スコア"},
        {Shows(SlowRate), "処理落ち率"},
        {Shows(Version), "バージョン"},
        {kShowsComment, "コメント"},
    });
}

TEST(ColumnFields, Dunmere) {
    using enum NewGenerationField;
    ExpectLabels(dunmere::kColumns, {
        {kShowsReplayNumber, "No."},
        {Shows(Name), "プレイヤー名"},
        {Shows(Date), "プレイ時刻"},
        {Shows(Stage), "ステージ"},
        {Shows(Score), "スコア"},
        {Shows(SlowRate), "処理落ち率"},
        {Shows(Version), "バージョン"},
        {kShowsComment, "コメント"},
    });
    // Dunmere reuses NewGenerationField but leaves out Chara and Rank. ExpectLabels checks only
    // the listed fields, so these two lines prove that neither has a column.
    EXPECT_EQ(LabelShowing(dunmere::kColumns, Shows(Chara)), std::nullopt);
    EXPECT_EQ(LabelShowing(dunmere::kColumns, Shows(Rank)), std::nullopt);
}

// The entries need not follow the columns' order, since each one is looked up by its field across
// the whole table, here with Version listed second.
TEST(ColumnFields, Quillet) {
    using enum FolialuxField;
    ExpectLabels(quillet::kColumns, {
        {kShowsReplayNumber, "No."},
        {Shows(Version), "バージョン"},
        {Shows(Name), "プレイヤー名"},
        {Shows(Stage), "ステージ"},
        {Shows(Level), "レベル"},
        {Shows(Scene), "シーン"},
        {Shows(Date), "プレイ時刻"},
        {Shows(Score), "スコア"},
        {Shows(SlowRate), "処理落ち率"},
        {kShowsComment, "コメント"},
    });
}

TEST(ColumnFields, Mossel) {
    using enum NoctevarField;
    ExpectLabels(mossel::kColumns, {
        {kShowsReplayNumber, "No."},
        {Shows(Player), "プレイヤー名"},
        {Shows(PlayTime), "プレイ時刻"},
        {Shows(Character), "キャラ名"},
        {Shows(Difficulty), "難易度"},
        {Shows(FinalStage), "最終ステージ"},
        {Shows(Card), "カード名"},
        {Shows(Misses), "ミス回数"},
        {Shows(Bombs), "ボム回数"},
        {Shows(Score), "スコア"},
        {Shows(SlowRate), "処理落ち率"},
        {Shows(HumanRate), "人間率"},
        {Shows(Version), "バージョン"},
        {kShowsComment, "コメント"},
    });
}

TEST(ColumnFields, Peltra) {
    using enum BloomfreyField;
    ExpectLabels(peltra::kColumns, {
        {kShowsReplayNumber, "No."},
        {Shows(Player), "プレイヤー名"},
        {Shows(PlayTime), "プレイ時刻"},
        {Shows(Difficulty), "難易度"},
        {Shows(Mode), "モード"},
        {Shows(Character), "使用キャラ"},
        {Shows(Opponents), "対戦キャラ"},
        {Shows(Stamina), "初期体力"},
        {Shows(Version), "バージョン"},
        {kShowsComment, "コメント"},
    });
}

// There is no replay-number or comment column here. The six entries must equal the count of
// plug-in-filled columns, so a column added to kColumns fails until it is listed.
TEST(ColumnFields, Skarn) {
    using enum VortalisField;
    ExpectLabels(skarn::kColumns, {
        {Shows(P1Character), "1Pキャラ"},
        {Shows(P1Colour), "1Pカラー"},
        {Shows(P2Character), "2Pキャラ"},
        {Shows(P2Colour), "2Pカラー"},
        {Shows(Stage), "対戦ステージ"},
        {Shows(Version), "バージョン"},
    });
}

// The number is a field of MistgaleField, shown through Shows(Number) and not through
// kShowsReplayNumber.
TEST(ColumnFields, Sundrel) {
    using enum MistgaleField;
    ExpectLabels(sundrel::kColumns, {
        {Shows(Number), "No."},
        {Shows(Player), "プレイヤー名"},
        {Shows(Date), "プレイ時刻"},
        {Shows(Difficulty), "難易度"},
        {Shows(P1), "1P"},
        {Shows(P1Card1), "1Pスペルカード壱符"},
        {Shows(P1Card2), "1Pスペルカード弐符"},
        {Shows(P2), "2P"},
        {Shows(P2Card1), "2Pスペルカード壱符"},
        {Shows(P2Card2), "2Pスペルカード弐符"},
        {Shows(Stage), "対戦ステージ"},
        {Shows(Version), "バージョン"},
        {Shows(Format), "リプレイ仕様"},
    });
}

// The check behind every table's static_assert turns down what would move a column silently.
TEST(ShowsEachFieldOnce, TurnsDownTablesThatDisagreeWithTheFields) {
    // A two-field enum with Count last, and AllFields gives the field list that each case is
    // checked against.
    enum class F { A, B, Count };
    const auto all = AllFields<F>();
    // Each case changes one thing from the agreeing first table: a missing or doubled field, a
    // data column with no field, a host column that also carries a field, a second comment column,
    // or field index 7, beyond A and B.
    const struct {
        const char* what;
        std::vector<ColumnEntry> columns;
        bool agrees;
    } cases[] = {
        {"each field once", {kFileNameColumn, {"a", Shows(F::A)}, {"b", Shows(F::B)}, {"c", kShowsComment}}, true},
        {"a field without a column", {{"a", Shows(F::A)}}, false},
        {"a field in two columns", {{"a", Shows(F::A)}, {"b", Shows(F::B)}, {"a2", Shows(F::A)}}, false},
        {"a data column without a field", {{"a", Shows(F::A)}, {"b", Shows(F::B)}, {"x", {}}}, false},
        {"a host column with a field", {{"a", Shows(F::A)}, {"b", {Shows(F::B)}, 0, kText, kFileName}}, false},
        {"two comment columns", {{"a", Shows(F::A)}, {"b", Shows(F::B)}, {"c", kShowsComment}, {"d", kShowsComment}}, false},
        {"a field the reader does not fill", {{"a", Shows(F::A)}, {"b", Shows(F::B)}, {"z", {ColumnField::From::Record, 7}}}, false},
    };
    // Called at run time with the columns and the field list, so each refusal shows up as a failed
    // expectation naming its case instead of as a build error.
    for (const auto& c : cases) EXPECT_EQ(ShowsEachFieldOnce<F>(c.columns, all), c.agrees) << c.what;
}

}  // namespace
}  // namespace pellan
