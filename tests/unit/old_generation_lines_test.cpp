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

enum class TestField { Difficulty, Score, Count };
constexpr SummaryKey<TestField> kLabels[] = {{"スコア", TestField::Score}, {"難易度", TestField::Difficulty}};

TEST(ForEachLabelledValue, LabelTabValueLines) {
    const struct {
        const char* what;
        std::string summary;
        std::vector<std::pair<TestField, std::string>> found;  // field and value, in text order
    } cases[] = {
        {"label TAB value", "スコア\t100\r\n", {{TestField::Score, "100"}}},
        {"runs and leading TABs give no empty items", "\tスコア\t\t100\t\r\n", {{TestField::Score, "100"}}},
        {"further items are ignored", "スコア\t100\t200\r\n", {{TestField::Score, "100"}}},
        {"label alone or with TABs only", "スコア\r\nスコア\t\t\r\n\t\t\r\n", {}},
        {"a space before the TAB is part of the label", "スコア \t100\r\n", {}},
        {"the label must be whole", "スコアX\t1\r\nスコ\t2\r\n", {}},
        {"a space is no separator", "スコア 100\r\n", {}},
        {"every matching line in order", "難易度\tEasy\r\nスコア\t1\r\n難易度\tHard\r\n",
         {{TestField::Difficulty, "Easy"}, {TestField::Score, "1"}, {TestField::Difficulty, "Hard"}}},
        {"the last line needs its CR LF", "スコア\t1\r\n難易度\tHard", {{TestField::Score, "1"}}},
        {"values keep spaces and lone CR or LF", "難易度\t a\rb\nc \r\n", {{TestField::Difficulty, " a\rb\nc "}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<TestField, std::string>> found;
        ForEachLabelledValue<TestField>(SummaryLines(c.summary), kLabels, [&found](const SummaryKey<TestField>& label, std::string_view value) {
            found.emplace_back(label.field, value);
        });
        EXPECT_EQ(found, c.found) << c.what;
    }
}

}  // namespace
}  // namespace pellan
