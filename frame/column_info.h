#pragma once
// A plug-in's columns as its descriptor lists them; ColumnTable turns them into the host's
// 128-byte records (contract/host_contract.h).
#include <cstdint>
#include <string_view>

#include "contract/host_contract.h"

namespace pellan {

struct ColumnSpec {
    std::string_view label;
    std::int32_t alignRight = 0;
    std::int32_t numberKind = kText;
    std::int32_t hostColumn = kPluginFills;
};

// The columns that every plug-in shares, with the host filling them.
constexpr ColumnSpec kFileNameColumn{"ファイル名", 0, kText, kFileName};
constexpr ColumnSpec kLastWriteColumn{"更新日時", 0, kText, kLastWrite};
constexpr ColumnSpec kFileSizeColumn{"ファイルサイズ", 1, kWholeNumber, kFileSize};
constexpr ColumnSpec kDirectoryColumn{"ディレクトリ", 0, kText, kDirectory};

}  // namespace pellan
