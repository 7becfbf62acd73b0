// The line rules of the old-generation summaries: CR LF only, the unterminated tail dropped,
// and "label TAB value" lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "userblock/old_generation_lines.h"

namespace pellan {
namespace {

using namespace std::string_view_literals;

TEST(ForEachTerminatedLine, OnlyCrLfEndsALine) {
    const struct {
        std::string_view text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {""sv, {}},
        {"no line end"sv, {}},
        {"a\r\nb\r\n"sv, {"a", "b"}},
        {"a\r\nlast without end"sv, {"a"}},
        {"a\nb\rc\r\n"sv, {"a\nb\rc"}},     // lone LF and CR are bytes of the line
        {"\r\n\r\n"sv, {"", ""}},
        {"a\r\r\n"sv, {"a\r"}},
        {"\x82\r\nb\r\n"sv, {"\x82", "b"}},  // a lead byte at the end of a line does not hide the CR
        {"a\r"sv, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string_view> lines;
        ForEachTerminatedLine(c.text, [&lines](std::string_view line) { lines.push_back(line); });
        EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(std::string(c.text));
    }
}

constexpr SummaryKey kLabels[] = {{"スコア", 11}, {"難易度", 6}};

TEST(ForEachLabelledValue, LabelTabValueLines) {
    const struct {
        const char* what;
        std::string summary;
        std::vector<std::pair<std::size_t, std::string>> found;  // slot and value, in text order
    } cases[] = {
        {"label TAB value", "スコア\t100\r\n", {{11, "100"}}},
        {"runs and leading TABs give no empty items", "\tスコア\t\t100\t\r\n", {{11, "100"}}},
        {"further items are ignored", "スコア\t100\t200\r\n", {{11, "100"}}},
        {"label alone or with TABs only", "スコア\r\nスコア\t\t\r\n\t\t\r\n", {}},
        {"a space before the TAB is part of the label", "スコア \t100\r\n", {}},
        {"the label must be whole", "スコアX\t1\r\nスコ\t2\r\n", {}},
        {"a space is no separator", "スコア 100\r\n", {}},
        {"every matching line in order", "難易度\tEasy\r\nスコア\t1\r\n難易度\tHard\r\n",
         {{6, "Easy"}, {11, "1"}, {6, "Hard"}}},
        {"the last line needs its CR LF", "スコア\t1\r\n難易度\tHard", {{11, "1"}}},
        {"values keep spaces and lone CR or LF", "難易度\t a\rb\nc \r\n", {{6, " a\rb\nc "}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::size_t, std::string>> found;
        ForEachLabelledValue(c.summary, kLabels, [&found](const SummaryKey& label, std::string_view value) {
            found.emplace_back(label.slot, value);
        });
        EXPECT_EQ(found, c.found) << c.what;
    }
}

}  // namespace
}  // namespace pellan
