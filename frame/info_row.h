#pragma once
// The row that GetFileInfoList hands to the host: one 512-byte slot per column, each a
// NUL-terminated Shift-JIS text of at most 511 bytes.
#include <cstddef>
#include <span>
#include <string_view>

#include "contract/host_contract.h"
#include "frame/column_info.h"
#include "util/record_values.h"

namespace pellan {

class InfoRow {
public:
    InfoRow(char* row, std::size_t slots) : row_(row), slots_(slots) {}
    // Writes the slot's text and its NUL into a slot that is still as the host buffer was
    // allocated (zero-filled); a text longer than 511 bytes is cut before a whole character.
    void Set(std::size_t slot, std::string_view text);

private:
    char* row_;
    std::size_t slots_;
};

// The frame's own texts of a row, for the columns that show them.
struct FrameTexts {
    std::string_view replayNumber;
    std::string_view comment;
};

// Fills each column of the row from what it shows: a record field from values, the replay
// number and the comment from texts; the host's columns and fields without a value stay empty.
void FillRow(InfoRow& row, std::span<const ColumnEntry> columns, const RecordValues& values, const FrameTexts& texts);

}  // namespace pellan
