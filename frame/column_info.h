#pragma once
// A plug-in's columns as its descriptor lists them; ColumnTable turns them into the host's
// 128-byte records (contract/host_contract.h), and the row is filled by what each column shows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "contract/host_contract.h"
#include "util/record_values.h"

namespace pellan {

// What a column shows: nothing of the plug-in's (the host fills it), the replay number or the
// comment (which the frame reads for every USER-block game), or a field of the game's record,
// by its enum value.
struct ColumnField {
    enum class From : std::uint8_t { Host, ReplayNumber, Comment, Record };
    From from = From::Host;
    std::size_t field = 0;
};

inline constexpr ColumnField kShowsReplayNumber{ColumnField::From::ReplayNumber};
inline constexpr ColumnField kShowsComment{ColumnField::From::Comment};
template <RecordField Field>
constexpr ColumnField Shows(Field field) {
    return {ColumnField::From::Record, std::size_t(field)};
}

struct ColumnEntry {
    std::string_view label;
    ColumnField shows;
    std::int32_t alignRight = 0;
    std::int32_t numberKind = kText;
    std::int32_t hostColumn = kPluginFills;
};

// The columns that every plug-in shares, with the host filling them.
constexpr ColumnEntry kFileNameColumn{"ファイル名", {}, 0, kText, kFileName};
constexpr ColumnEntry kLastWriteColumn{"更新日時", {}, 0, kText, kLastWrite};
constexpr ColumnEntry kFileSizeColumn{"ファイルサイズ", {}, 1, kWholeNumber, kFileSize};
constexpr ColumnEntry kDirectoryColumn{"ディレクトリ", {}, 0, kText, kDirectory};

// Whether a column table and the fields a reader fills agree: each of fields is shown by
// exactly one column, every column the plug-in fills shows one of them, the replay number or
// the comment (each at most once), and the host's columns show nothing of the plug-in's.
// Each plug-in checks its table with a static_assert.
template <RecordField Field>
constexpr bool ShowsEachFieldOnce(std::span<const ColumnEntry> columns, std::span<const Field> fields) {
    std::size_t numbers = 0, comments = 0, recordColumns = 0;
    for (const ColumnEntry& column : columns) {
        const bool host = column.hostColumn != kPluginFills;
        if (host != (column.shows.from == ColumnField::From::Host)) return false;
        switch (column.shows.from) {
            case ColumnField::From::ReplayNumber: ++numbers; break;
            case ColumnField::From::Comment: ++comments; break;
            case ColumnField::From::Record: {
                bool known = false;
                for (Field field : fields) known = known || std::size_t(field) == column.shows.field;
                if (!known) return false;
                ++recordColumns;
                break;
            }
            case ColumnField::From::Host: break;
        }
    }
    for (Field field : fields) {
        std::size_t shown = 0;
        for (const ColumnEntry& column : columns)
            if (column.shows.from == ColumnField::From::Record && column.shows.field == std::size_t(field)) ++shown;
        if (shown != 1) return false;
    }
    return numbers <= 1 && comments <= 1 && recordColumns == fields.size();
}

// Every field of the enum, in its order.
template <RecordField Field>
constexpr auto AllFields() {
    std::array<Field, kFieldCount<Field>> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = Field(i);
    return fields;
}

}  // namespace pellan
