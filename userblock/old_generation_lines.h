#pragma once
// Line rules that the three old-generation summary readers share: a line ends at CR LF only,
// and text after the last CR LF is not read (the games end every line they finish).
#include <span>
#include <string_view>

#include "userblock/summary_lines.h"
#include "userblock/summary_values.h"
#include "util/text_split.h"

namespace pellan {

// The lines of text that end in CR LF, without it, handed to visit one by one as views into
// text. A lone CR or LF is an ordinary byte; the text after the last CR LF is dropped. CR and
// LF are never the second byte of a Shift-JIS character, so the search goes byte by byte.
template <typename Visit>
void ForEachTerminatedLine(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string_view::npos; end = text.find("\r\n", start)) {
        visit(text.substr(start, end - start));
        start = end + 2;
    }
}

// What a label reader looks at of a line: its label and value, and the first three parts of the
// value between spaces ("A vs B"), each no further than a slot shows.
inline constexpr LineItems kLabelLineItems{"\t", 2, " ", 3};

// The "label TAB value" lines of the summary whose first item equals one of labels as a whole,
// handed to visit(label, value) in text order, the value a view valid during the call: the
// second item; further items are ignored. Runs of TABs give no empty items, so a line needs a
// label and a value to count. Items are found from the line's start at any distance, so the
// reader looks at the items of whole lines (of a line longer than a window, kLabelLineItems).
template <RecordField Field, typename Visit>
void ForEachLabelledValue(const SummaryLines& summary, std::span<const SummaryKey<Field>> labels, Visit&& visit) {
    summary.ForEachByItems(LineEnds::CrLfOnly, kLabelLineItems, [&](std::string_view line) {
        std::string_view items[2];
        if (LeadingItems(line, "\t", items) < 2) return;
        for (const SummaryKey<Field>& label : labels) {
            if (items[0] == label.key) {
                visit(label, items[1]);
                return;
            }
        }
    });
}

}  // namespace pellan
