#include "util/text_split.h"

#include "util/sjis.h"

namespace pellan {

namespace {

std::size_t TextEnd(std::string_view text) {
    std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text.size() : nul;
}

}  // namespace

namespace {

// The items of SplitTextAny handed to take one by one, as views into text; take returns false
// to stop the walk there.
template <typename Take>
void ForEachItem(std::string_view text, std::string_view separators, unsigned limit, Take&& take) {
    if (separators.empty()) return;
    text = text.substr(0, TextEnd(text));
    // The separators as a set of byte values, looked up per character in place of a search of
    // the separators: the summary readers split every line of a summary this way.
    std::uint64_t separating[4] = {};
    for (char separator : separators) {
        const auto byte = static_cast<unsigned char>(separator);
        separating[byte >> 6] |= std::uint64_t(1) << (byte & 63);
    }
    std::size_t fieldStart = 0, p = 0, taken = 0;
    while (p < text.size()) {
        const auto byte = static_cast<unsigned char>(text[p]);
        bool splitting = limit < 2 || taken < limit - 1;
        if (splitting && (separating[byte >> 6] >> (byte & 63) & 1) != 0) {
            if (p > fieldStart) {
                ++taken;
                if (!take(text.substr(fieldStart, p - fieldStart))) return;
            }
            fieldStart = p + 1;
        }
        // CharLengthAt's step: the text holds no NUL, so a lead byte takes the byte after it
        // unless it is the last.
        p += IsLeadByte(byte) && p + 1 < text.size() ? 2 : 1;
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
    if (end > fieldStart) take(text.substr(fieldStart, end - fieldStart));
}

}  // namespace

TextList SplitTextAny(std::string_view text, std::string_view separators, unsigned limit) {
    TextList items;
    ForEachItem(text, separators, limit, [&items](std::string_view item) {
        items.emplace_back(item);
        return true;
    });
    return items;
}

std::size_t LeadingItems(std::string_view text, std::string_view separators, std::span<std::string_view> items) {
    std::size_t found = 0;
    if (items.empty()) return 0;
    ForEachItem(text, separators, 0, [&](std::string_view item) {
        items[found++] = item;
        return found < items.size();
    });
    return found;
}

TextList SplitText(std::string_view text, char separator) {
    return SplitTextAny(text, std::string_view(&separator, 1));
}

}  // namespace pellan
