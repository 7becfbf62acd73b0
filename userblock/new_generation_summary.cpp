#include "userblock/new_generation_summary.h"

#include <optional>
#include <vector>

#include "util/text_split.h"

namespace pellan {

bool MatchSummaryKey(std::string_view line, std::string_view key, std::string_view& value) {
    if (line.substr(0, key.size()) != key) return false;
    value = line.substr(key.size());
    return true;
}

void FillSummaryRow(std::string_view summary, std::span<const SummaryKey<NewGenerationField>> keys,
                    FieldValues<NewGenerationField>& row) {
    // The last value of each key, as a view into the summary: only those reach the row.
    std::vector<std::optional<std::string_view>> last(keys.size());
    ForEachLine(summary, [&](std::string_view line) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::string_view value;
            if (MatchSummaryKey(line, keys[k].key, value)) {
                last[k] = value;
                break;
            }
        }
    });
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (last[k]) row.Set(keys[k].field, *last[k]);
}

}  // namespace pellan
