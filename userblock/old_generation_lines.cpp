/*
 * Splits text into CR LF ended lines and collects, in line order, the value of each line whose
 * first TAB item equals a label, pairing the value with that label.
 */
#include "userblock/old_generation_lines.h"

#include "util/text_split.h"

namespace pellan {

std::vector<std::string_view> TerminatedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The search resumes just past each CR LF; "a\r\nb" yields only "a", because "b" has no
    // terminator.
    for (std::size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<LabelledValue> LabelledValues(std::string_view summary, std::span<const SummaryKey> labels) {
    std::vector<LabelledValue> found;
    for (std::string_view line : TerminatedLines(summary)) {
        TextList items = SplitText(line, '\t');
        if (items.size() < 2) continue;
        for (const SummaryKey& label : labels) {
            if (items[0] == label.key) {
                // The stored label pointer points into labels, so the caller's span must outlive
                // the result; items after the second are dropped.
                found.push_back({&label, std::move(items[1])});
                break;
            }
        }
    }
    return found;
}

}  // namespace pellan
