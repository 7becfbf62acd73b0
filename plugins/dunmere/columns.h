#pragma once
// Tavernel (dunmere): the columns and the summary keys that fill them. Its rows have no
// character or rank column, so "Chara " and "Rank " lines are ignored.
#include "frame/column_info.h"
#include "userblock/new_generation_summary.h"

namespace pellan::dunmere {

using enum NewGenerationField;

// Summary keys in the order each line is tested; every key ends in its space.
constexpr SummaryKey<NewGenerationField> kSummaryKeys[] = {
    {"Version ", Version}, {"Name ", Name}, {"Date ", Date}, {"Stage ", Stage}, {"Score ", Score}, {"Slow Rate ", SlowRate},
};

constexpr ColumnEntry kColumns[] = {
    kFileNameColumn,
    kLastWriteColumn,
    {"No.", kShowsReplayNumber},
    {"プレイヤー名", Shows(Name)},
    {"プレイ時刻", Shows(Date)},
    {"ステージ", Shows(Stage)},
    {"スコア", Shows(Score), 1, kWholeNumber},
    {"処理落ち率", Shows(SlowRate), 1, kFraction},
    {"バージョン", Shows(Version)},
    {"コメント", kShowsComment},
    kFileSizeColumn,
    kDirectoryColumn,
};
static_assert(ShowsEachFieldOnce<NewGenerationField>(kColumns, FieldsOf(kSummaryKeys)));

}  // namespace pellan::dunmere
