#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellan {

using TextList = std::vector<std::string>;

// Items between separators, tested at character starts only. No empty item is produced:
// leading, trailing and repeated separators add nothing.
TextList SplitText(std::string_view text, char separator);

// As SplitText with a set of separators. A limit of 2 or more stops splitting once limit - 1
// items exist, so the last item carries the rest; separators at the end of the last item are
// trimmed. 0 and 1 mean no limit.
TextList SplitTextAny(std::string_view text, std::string_view separators, unsigned limit = 0);

// The first items of SplitTextAny(text, separators), at most items.size() of them, as views
// into text: the walk stops once they are found, and nothing is copied. Returns how many
// were found.
std::size_t LeadingItems(std::string_view text, std::string_view separators, std::span<std::string_view> items);

// The lines of a text handed to visit one by one, as views into text: nothing is copied. CR LF
// ends a line; a lone LF ends one only after the last CR LF of the text; a lone CR never does.
// The text after the last line end is always the last line, so an empty text gives one empty
// line and a text ending in CR LF an empty last line. Each byte is looked at a bounded number of times, however many lines there are. Text is
// std::string_view or a type with its find, rfind and substr.
template <typename Text, typename Visit>
void ForEachLine(const Text& text, Visit&& visit) {
    // Up to the last CR LF only CR LF ends a line; after it a lone LF does. Finding the last one
    // first keeps the split to one pass over the text.
    const std::size_t lastCrLf = text.rfind("\r\n");
    const std::size_t lfFrom = lastCrLf == std::string_view::npos ? 0 : lastCrLf + 2;
    std::size_t pos = 0;
    while (pos < lfFrom) {
        std::size_t crlf = text.find("\r\n", pos);
        visit(text.substr(pos, crlf - pos));
        pos = crlf + 2;
    }
    for (std::size_t lf; (lf = text.find("\n", pos)) != std::string_view::npos; pos = lf + 1)
        visit(text.substr(pos, lf - pos));
    visit(text.substr(pos));
}

// The first line of ForEachLine without looking at the rest: the text up to the first CR LF, or
// without one up to the first LF. Looks no further than the first CR LF. Text as for ForEachLine.
template <typename Text>
Text FirstLine(const Text& text) {
    std::size_t crlf = text.find("\r\n", 0);
    if (crlf != std::string_view::npos) return text.substr(0, crlf);
    std::size_t lf = text.find("\n", 0);
    return lf == std::string_view::npos ? text : text.substr(0, lf);
}

}  // namespace pellan
