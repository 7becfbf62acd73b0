/*
 * Lists the columns of a Noctevar row in display order, with the frame's file name, write time,
 * size and directory columns around them. Each other column is bound to the NoctevarField it
 * shows, or to the replay number or the comment.
 */
#pragma once
// Noctevar (mossel): the columns and the summary field each shows.
#include "frame/column_info.h"
#include "userblock/noctevar_summary.h"

namespace pellan::mossel {

using enum NoctevarField;

// Only the count, score and rate columns carry the extra 1 and a number kind (kWholeNumber or
// kFraction), and the rest take ColumnEntry's defaults.
constexpr ColumnEntry kColumns[] = {
    kFileNameColumn,
    kLastWriteColumn,
    {"No.", kShowsReplayNumber},
    {"プレイヤー名", Shows(Player)},
    {"プレイ時刻", Shows(PlayTime)},
    {"キャラ名", Shows(Character)},
    {"難易度", Shows(Difficulty)},
    {"最終ステージ", Shows(FinalStage)},
    {"カード名", Shows(Card)},
    {"ミス回数", Shows(Misses), 1, kWholeNumber},
    {"ボム回数", Shows(Bombs), 1, kWholeNumber},
    {"スコア", Shows(Score), 1, kWholeNumber},
    {"処理落ち率", Shows(SlowRate), 1, kFraction},
    {"人間率", Shows(HumanRate), 1, kFraction},
    {"バージョン", Shows(Version)},
    {"コメント", kShowsComment},
    kFileSizeColumn,
    kDirectoryColumn,
};
// Compiles only if the table and AllFields<NoctevarField>() agree as ShowsEachFieldOnce checks, so
// a new field needs its column here.
static_assert(ShowsEachFieldOnce<NoctevarField>(kColumns, AllFields<NoctevarField>()));

}  // namespace pellan::mossel
