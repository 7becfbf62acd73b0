#include "util/text_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include "tests/support/counting_text.h"

#include <vector>

namespace pellan {
namespace {

using namespace std::string_view_literals;

struct SplitCase {
    std::string_view text;
    char separator;
    TextList expected;
};

TEST(SplitText, ProducesNoEmptyItems) {
    const std::vector<SplitCase> cases = {
        {"\t\tb\t"sv, '\t', {"b"}},
        {"\t\t"sv, '\t', {}},
        {""sv, '\t', {}},
        {"a"sv, '\t', {"a"}},
        {"a\tb"sv, '\t', {"a", "b"}},
        {"a\t\tb\t"sv, '\t', {"a", "b"}},
        {"1.02:Ver 1.02"sv, ':', {"1.02", "Ver 1.02"}},
        {"a b\0c d"sv, ' ', {"a", "b"}},                   // the text ends at its NUL
        {"\x95\x5C\\x"sv, '\\', {"\x95\x5C", "x"}},        // 0x5C inside "表" does not separate
        {"\x82\x40@\x82\x40"sv, '@', {"\x82\x40", "\x82\x40"}},
        {"\x82\xA5\xA5x\xA5"sv, '\xA5', {"\x82\xA5", "x"}},  // a byte above 0x7F separates at a character start only
        {"\xDF\x7F\xDFy"sv, '\xDF', {"\x7F", "y"}},            // 0xDF is a character of its own
        {"a \x82"sv, ' ', {"a", "\x82"}},                         // a lead byte that ends the text is a character
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitText(c.text, c.separator), c.expected) << ::testing::PrintToString(std::string(c.text));
    }
}

struct SplitAnyCase {
    std::string_view text;
    std::string_view separators;
    unsigned limit;
    TextList expected;
};

TEST(SplitTextAny, SeparatorSetLimitAndTrimming) {
    const std::vector<SplitAnyCase> cases = {
        {"a b,c"sv, " ,"sv, 0, {"a", "b", "c"}},
        {"a b,c"sv, " ,"sv, 1, {"a", "b", "c"}},  // 1 means no limit as well
        {"a b c"sv, ""sv, 0, {}},                 // no separators: nothing at all
        {"a b c  "sv, " "sv, 2, {"a", "b c"}},    // the last item carries the rest, trimmed
        {"a  b c"sv, " "sv, 2, {"a", " b c"}},    // a second separator right away belongs to the rest
        {"a b c, ,"sv, " ,"sv, 3, {"a", "b", "c"}},
        {"  "sv, " "sv, 2, {}},
        {"a \x95\x5C"sv, " \\"sv, 2, {"a", "\x95\x5C"}},  // a trail byte is never trimmed
        {"a \x95\x5C"sv, " \\"sv, 0, {"a", "\x95\x5C"}},
        {"Stage 1 "sv, " "sv, 0, {"Stage", "1"}},
    };
    for (const SplitAnyCase& c : cases) {
        EXPECT_EQ(SplitTextAny(c.text, c.separators, c.limit), c.expected)
            << ::testing::PrintToString(std::string(c.text)) << " limit " << c.limit;
    }
}

// LeadingItems gives the first items of SplitTextAny, whatever the text and however many are
// asked for: the cases include the trimmed last item, separators inside double-byte
// characters and a text that ends at its NUL.
TEST(LeadingItems, FirstItemsOfSplitTextAny) {
    const struct {
        std::string_view text;
        std::string_view separators;
    } cases[] = {
        {""sv, " "sv},
        {"  "sv, " "sv},
        {"a"sv, " "sv},
        {"a b c d"sv, " "sv},
        {"  a   b  "sv, " "sv},
        {"\tlabel\t\tvalue\tmore\t"sv, "\t"sv},
        {"a \x95\x5C"sv, " \\"sv},
        {"\x95\x5C\\x\\y"sv, "\\"sv},
        {"a b\0c d"sv, " "sv},
        {"a,b c"sv, " ,"sv},
        {"a b"sv, ""sv},
    };
    for (const auto& c : cases) {
        const TextList all = SplitTextAny(c.text, c.separators);
        for (std::size_t wanted = 0; wanted <= 4; ++wanted) {
            std::vector<std::string_view> items(wanted);
            const std::size_t found = LeadingItems(c.text, c.separators, items);
            const std::size_t expected = std::min(wanted, all.size());
            ASSERT_EQ(found, expected) << ::testing::PrintToString(std::string(c.text)) << " wanted " << wanted;
            for (std::size_t i = 0; i < found; ++i) EXPECT_EQ(items[i], all[i]) << i;
        }
    }
}

struct LinesCase {
    std::string_view text;
    TextList expected;
};

TextList Lines(std::string_view text) {
    TextList lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(ForEachLine, CrLfFirstThenLoneLf) {
    const std::vector<LinesCase> cases = {
        {""sv, {""}},
        {"a"sv, {"a"}},
        {"a\r\n"sv, {"a", ""}},
        {"\r\n"sv, {"", ""}},
        {"a\r\nb"sv, {"a", "b"}},
        {"a\nb\r\nc"sv, {"a\nb", "c"}},      // a lone LF before the last CR LF stays in the line
        {"a\r\nb\nc"sv, {"a", "b", "c"}},    // after it, a lone LF ends a line
        {"a\nb"sv, {"a", "b"}},
        {"a\rb"sv, {"a\rb"}},                // a lone CR never ends a line
        {"a\r\r\nb"sv, {"a\r", "b"}},
    };
    for (const LinesCase& c : cases) {
        EXPECT_EQ(Lines(c.text), c.expected) << ::testing::PrintToString(std::string(c.text));
        EXPECT_EQ(FirstLine(c.text), c.expected.front()) << ::testing::PrintToString(std::string(c.text));
    }
}

std::string Repeat(std::string_view line, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += line;
    return text;
}

// The splits look at each byte a bounded number of times, however many lines there are: a
// search from each line to the end of the text (as a CR LF search per LF line would be) counts
// about lines * size / 2.
TEST(ForEachLine, LooksAtEachByteABoundedNumberOfTimes) {
    struct Case {
        std::string text;
        std::size_t lines;  // an empty line follows the last line end
    } const cases[] = {
        {Repeat("line\n", 20000), 20001},
        {Repeat("line\r\n", 20000), 20001},
        {Repeat("a\nb\r\n", 10000) + Repeat("tail\n", 10000), 10000 + 10001},  // LF ends lines after the last CR LF
        {std::string(100000, 'x'), 1},
    };
    for (const Case& c : cases) {
        std::size_t bytes = 0, lines = 0;
        ForEachLine(testing::CountingText(c.text, bytes), [&lines](const testing::CountingText&) { ++lines; });
        EXPECT_EQ(lines, c.lines) << c.text.substr(0, 12);
        EXPECT_LE(bytes, 2 * c.text.size() + 4) << c.text.substr(0, 12);
    }
}

TEST(FirstLine, StopsAtTheFirstCrLf) {
    const std::string text = "first\r\n" + Repeat("more\r\n", 100000);
    std::size_t bytes = 0;
    EXPECT_EQ(FirstLine(testing::CountingText(text, bytes)).View(), "first");
    EXPECT_EQ(bytes, 7u);
}

}  // namespace
}  // namespace pellan
