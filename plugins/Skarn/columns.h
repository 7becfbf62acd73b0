#pragma once
// Skarn (Vortalis): the columns and the record field each shows.
#include "frame/column_info.h"
#include "vortalis/vortalis_record.h"

namespace pellan::skarn {

using enum VortalisField;

constexpr ColumnEntry kColumns[] = {
    kFileNameColumn,
    kLastWriteColumn,
    {"1Pキャラ", Shows(P1Character)},
    {"1Pカラー", Shows(P1Colour)},
    {"2Pキャラ", Shows(P2Character)},
    {"2Pカラー", Shows(P2Colour)},
    {"対戦ステージ", Shows(Stage)},
    {"バージョン", Shows(Version)},
    kFileSizeColumn,
    kDirectoryColumn,
};
static_assert(ShowsEachFieldOnce<VortalisField>(kColumns, AllFields<VortalisField>()));

}  // namespace pellan::skarn
