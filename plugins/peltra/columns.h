/*
 * Lists the Bloomfrey row's columns in display order, each bound to a BloomfreyField, inside the
 * frame's file name, write time, size and directory columns.
 */
#pragma once
// Bloomfrey (peltra): the columns and the summary field each shows.
#include "frame/column_info.h"
#include "userblock/bloomfrey_summary.h"

namespace pellan::peltra {

using enum BloomfreyField;

// No column here carries a number kind.
constexpr ColumnEntry kColumns[] = {
    kFileNameColumn,
    kLastWriteColumn,
    {"No.", kShowsReplayNumber},
    {"プレイヤー名", Shows(Player)},
    {"プレイ時刻", Shows(PlayTime)},
    {"難易度", Shows(Difficulty)},
    {"モード", Shows(Mode)},
    {"使用キャラ", Shows(Character)},
    {"対戦キャラ", Shows(Opponents)},
    {"初期体力", Shows(Stamina)},
    {"バージョン", Shows(Version)},
    {"コメント", kShowsComment},
    kFileSizeColumn,
    kDirectoryColumn,
};
// Fails the build unless the table and AllFields<BloomfreyField>() agree as ShowsEachFieldOnce
// requires.
static_assert(ShowsEachFieldOnce<BloomfreyField>(kColumns, AllFields<BloomfreyField>()));

}  // namespace pellan::peltra
