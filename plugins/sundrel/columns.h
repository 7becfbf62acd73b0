/*
 * Lists the Mistgale row's columns in display order, each bound to a MistgaleField of the decoded
 * record. The number column shows the record's own Number field, not kShowsReplayNumber as in the
 * USER-block plug-ins.
 */
#pragma once
// sundrel (Mistgale): the columns and the record field each shows.
#include "frame/column_info.h"
#include "mistgale/mistgale_show.h"

namespace pellan::sundrel {

using enum MistgaleField;

constexpr ColumnEntry kColumns[] = {
    kFileNameColumn,
    kLastWriteColumn,
    {"No.", Shows(Number)},
    {"プレイヤー名", Shows(Player)},
    {"プレイ時刻", Shows(Date)},
    {"難易度", Shows(Difficulty)},
    {"1P", Shows(P1)},
    {"1Pスペルカード壱符", Shows(P1Card1)},
    {"1Pスペルカード弐符", Shows(P1Card2)},
    {"2P", Shows(P2)},
    {"2Pスペルカード壱符", Shows(P2Card1)},
    {"2Pスペルカード弐符", Shows(P2Card2)},
    {"対戦ステージ", Shows(Stage)},
    {"バージョン", Shows(Version)},
    {"リプレイ仕様", Shows(Format)},
    kFileSizeColumn,
    kDirectoryColumn,
};
// Fails the build unless the table and AllFields<MistgaleField>() agree as ShowsEachFieldOnce
// requires.
static_assert(ShowsEachFieldOnce<MistgaleField>(kColumns, AllFields<MistgaleField>()));

}  // namespace pellan::sundrel
