/*
 * Writes the texts of a GetFileInfoList row into its fixed 512-byte slots. Each column's text is
 * chosen by what that column shows.
 */
#include "frame/info_row.h"

#include <cstring>

#include "util/bounded_text.h"

namespace pellan {

void InfoRow::Set(std::size_t slot, std::string_view text) {
    // A slot number past the row's count is ignored, so a longer column table writes nothing
    // beyond the row.
    if (slot >= slots_) return;
    char* at = row_ + slot * kSlotSize;
    at[0] = '\0';  // the rest of the slot is as the new host buffer has it: zero
    CopyOrAppend(at, kSlotSize, text);
}

void FillRow(InfoRow& row, std::span<const ColumnEntry> columns, const RecordValues& values, const FrameTexts& texts) {
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const ColumnField& shows = columns[column].shows;
        switch (shows.from) {
            case ColumnField::From::ReplayNumber: row.Set(column, texts.replayNumber); break;
            case ColumnField::From::Comment: row.Set(column, texts.comment); break;
            case ColumnField::From::Record: {
                if (const auto value = values.Find(shows.field)) row.Set(column, *value);
                break;
            }
            // Host columns keep their zero-filled slot, which reads as an empty text.
            case ColumnField::From::Host: break;
        }
    }
}

}  // namespace pellan
