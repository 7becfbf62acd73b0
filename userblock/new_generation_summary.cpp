#include "userblock/new_generation_summary.h"

#include <algorithm>

namespace pellan {

bool MatchSummaryKey(std::string_view line, std::string_view key, std::string_view& value) {
    if (line.substr(0, key.size()) != key) return false;
    value = line.substr(key.size());
    return true;
}

void FillSummaryRow(const SummaryLines& summary, std::span<const SummaryKey<NewGenerationField>> keys,
                    FieldValues<NewGenerationField>& row) {
    // A line's key and the bytes of its value that a field keeps lie in its first bytes, up to
    // the longest key and a slot: the rest of a line is never looked at. A later line of a key
    // replaces the value of an earlier one.
    std::size_t longestKey = 0;
    for (const SummaryKey<NewGenerationField>& key : keys) longestKey = std::max(longestKey, key.key.size());
    summary.ForEach(LineEnds::CrLfThenLf, longestKey + kKeptValueBytes, [&](std::string_view line) {
        for (const SummaryKey<NewGenerationField>& key : keys) {
            std::string_view value;
            if (MatchSummaryKey(line, key.key, value)) {
                row.Set(key.field, value);
                return;
            }
        }
    });
}

}  // namespace pellan
