#pragma once
// The row layout that Grottamar (varesk) and Ventorium (kolbrin) share: the same columns,
// filled from the same summary keys. Tavernel (dunmere) has a shorter row of its own.
#include "frame/column_info.h"
#include "userblock/new_generation_summary.h"

namespace pellan::new_generation {

using enum NewGenerationField;

// Summary keys in the order each line is tested; every key ends in its space.
constexpr SummaryKey<NewGenerationField> kSummaryKeys[] = {
    {"Version ", Version}, {"Name ", Name},   {"Date ", Date},   {"Chara ", Chara},
    {"Rank ", Rank},       {"Stage ", Stage}, {"Score ", Score}, {"Slow Rate ", SlowRate},
};

constexpr ColumnEntry kColumns[] = {
    kFileNameColumn,
    kLastWriteColumn,
    {"No.", kShowsReplayNumber},
    {"プレイヤー名", Shows(Name)},
    {"プレイ時刻", Shows(Date)},
    {"使用キャラ", Shows(Chara)},
    {"難易度", Shows(Rank)},
    {"ステージ", Shows(Stage)},
    {"スコア", Shows(Score), 1, kWholeNumber},
    {"処理落ち率", Shows(SlowRate), 1, kFraction},
    {"バージョン", Shows(Version)},
    {"コメント", kShowsComment},
    kFileSizeColumn,
    kDirectoryColumn,
};
static_assert(ShowsEachFieldOnce<NewGenerationField>(kColumns, FieldsOf(kSummaryKeys)));

}  // namespace pellan::new_generation
