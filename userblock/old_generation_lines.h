#pragma once
// Line rules that the three old-generation summary readers share: a line ends at CR LF only,
// and text after the last CR LF is not read (the games end every line they finish).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "userblock/summary_values.h"

namespace pellan {

// The lines of text that end in CR LF, without it. A lone CR or LF is an ordinary byte; the
// text after the last CR LF is dropped. CR and LF are never the second byte of a Shift-JIS
// character, so the search goes byte by byte.
std::vector<std::string_view> TerminatedLines(std::string_view text);

// One "label TAB value" line that named a known label.
struct LabelledValue {
    const SummaryKey* label;
    std::string value;
};

// The lines of the summary, split at TAB, whose first item equals one of labels as a whole,
// in text order: the second item is the value, further items are ignored. Runs of TABs give
// no empty items, so a line needs a label and a value to count.
std::vector<LabelledValue> LabelledValues(std::string_view summary, std::span<const SummaryKey> labels);

}  // namespace pellan
