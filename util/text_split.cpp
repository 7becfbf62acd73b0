#include "util/text_split.h"

#include "util/sjis.h"

namespace pellan {

namespace {

std::size_t TextEnd(std::string_view text) {
    std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text.size() : nul;
}

}  // namespace

TextList SplitTextAny(std::string_view text, std::string_view separators, unsigned limit) {
    TextList items;
    if (separators.empty()) return items;
    text = text.substr(0, TextEnd(text));
    std::size_t fieldStart = 0, p = 0;
    while (p < text.size()) {
        bool splitting = limit < 2 || items.size() < limit - 1;
        if (splitting && separators.find(text[p]) != std::string_view::npos) {
            if (p > fieldStart) items.emplace_back(text.substr(fieldStart, p - fieldStart));
            fieldStart = p + 1;
        }
        p = NextChar(text, p);
    }
    // Separators at the end of the last item are trimmed, single-byte characters only; the
    // kinds are worked out once, so that many of them cost no more than one pass.
    std::size_t end = text.size();
    std::vector<std::uint8_t> kinds;
    while (end > fieldStart && separators.find(text[end - 1]) != std::string_view::npos) {
        if (kinds.empty()) kinds = CharKinds(text);
        if (kinds[end - 1] != kSingleByte) break;
        --end;
    }
    if (end > fieldStart) items.emplace_back(text.substr(fieldStart, end - fieldStart));
    return items;
}

TextList SplitText(std::string_view text, char separator) {
    return SplitTextAny(text, std::string_view(&separator, 1));
}

TextList SplitLines(std::string_view text) {
    TextList lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

}  // namespace pellan
