/*
 * Lists the Folialux row's columns in display order around the frame's file and directory columns,
 * each bound to a FolialuxField or to the number or the comment.
 */
#pragma once
// Folialux (quillet): the columns and the summary field each shows.
#include "frame/column_info.h"
#include "userblock/folialux_summary.h"

namespace pellan::quillet {

using enum FolialuxField;

// Stage is shown as kText, while level and scene, from which the summary composes it, are whole
// numbers.
constexpr ColumnEntry kColumns[] = {
    kFileNameColumn,
    kLastWriteColumn,
    {"No.", kShowsReplayNumber},
    {"バージョン", Shows(Version)},
    {"プレイヤー名", Shows(Name)},
    {"ステージ", Shows(Stage), 1, kText},
    {"レベル", Shows(Level), 1, kWholeNumber},
    {"シーン", Shows(Scene), 1, kWholeNumber},
    {"プレイ時刻", Shows(Date)},
    {"スコア", Shows(Score), 1, kWholeNumber},
    {"処理落ち率", Shows(SlowRate), 1, kFraction},
    {"コメント", kShowsComment},
    kFileSizeColumn,
    kDirectoryColumn,
};
// Fails the build unless the table and AllFields<FolialuxField>() agree as ShowsEachFieldOnce
// requires.
static_assert(ShowsEachFieldOnce<FolialuxField>(kColumns, AllFields<FolialuxField>()));

}  // namespace pellan::quillet
