// What reaches a terminal of a text: control characters as U+FFFD, everything else as it is.
#include "util/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pellan {
namespace {

using namespace std::string_view_literals;

std::string ShownOnTerminal(std::string_view utf8) {
    std::string shown;
    ForEachPieceShownOnTerminal(utf8, [&shown](std::string_view piece) { shown += piece; });
    return shown;
}

TEST(ForEachPieceShownOnTerminal, ReplacesControlCharactersOnly) {
    const std::string r(kReplacementCharacter);
    const struct {
        std::string_view text;
        std::string shown;
    } cases[] = {
        {""sv, ""},
        {"plain text"sv, "plain text"},
        {"a\r\nb\tc\n"sv, "a\r\nb\tc\n"},                       // line ends and tabs lay the text out
        {"\x1b[2J"sv, r + "[2J"},                               // ESC
        {"a\x07" "b\x08" "c\x7f"sv, "a" + r + "b" + r + "c" + r},  // BEL, backspace, DEL
        {"\0x"sv, r + "x"},
        {"\xC2\x9B" "31m"sv, r + "31m"},                          // C1 CSI in its two bytes
        {"\xC2\x80\xC2\x9F"sv, r + r},
        {"\xC2\xA0\xE3\x82\xA2"sv, "\xC2\xA0\xE3\x82\xA2"},       // NBSP and a kana: their bytes pass
        {"\x82\x9B"sv, "\x82\x9B"},                               // bytes that are no UTF-8 pass too
        {"a\xC2"sv, "a\xC2"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownOnTerminal(c.text), c.shown) << ::testing::PrintToString(std::string(c.text));
}

}  // namespace
}  // namespace pellan
