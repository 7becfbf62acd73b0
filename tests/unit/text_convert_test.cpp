// The one Shift-JIS to UTF-8 conversion for texts shown, by tvphost and by the terminal dialogs:
// a byte that does not start a convertible character is shown as '?', and the conversion goes
// on with the next byte. Bytes are written as escapes: this file is compiled to Shift-JIS.
#include "platform/posix/text_convert.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pellan::platform {
namespace {

using namespace std::string_view_literals;

TEST(ShiftJisForShowing, ShowsEachByteThatIsNoCharacterAsAQuestionMark) {
    const struct {
        std::string_view shiftJis;
        std::string_view shown;
    } cases[] = {
        {""sv, ""sv},
        {"abc\\~"sv, "abc\\~"sv},                     // ASCII as it is, 0x5C and 0x7E included
        {"\x82\xA0\x95\x5C"sv, "\xE3\x81\x82\xE8\xA1\xA8"sv},     // "あ", and "表" with its 0x5C trail byte
        {"\xB1"sv, "\xEF\xBD\xB1"sv},                       // half-width katakana
        {"\x80" "a\xA0" "b\xFD\xFE\xFF"sv, "?a?b???"sv},  // no lead byte and no character
        {"\x82\x0A" "b"sv, "?\nb"sv},                 // a lead byte before a byte that is no trail
        {"\x81\x7F"sv, "?\x7F"sv},
        {"a\x82"sv, "a?"sv},                          // a lead byte at the end
        {"a\0b"sv, "a\0b"sv},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShiftJisForShowing(c.shiftJis), c.shown) << ::testing::PrintToString(std::string(c.shiftJis));
    }
}

// A text of ASCII alone is handed back as it is, without the converter: the converter gives
// the same bytes for every ASCII byte.
TEST(ShiftJisForShowing, AsciiAloneIsWhatTheConverterGives) {
    std::string ascii;
    for (int b = 0; b < 0x80; ++b) ascii += char(b);
    const Converted converted = ShiftJisToUtf8Strict(ascii);
    EXPECT_EQ(converted.failedAt, std::nullopt);
    EXPECT_EQ(ShiftJisForShowing(ascii), converted.text);
    EXPECT_EQ(ShiftJisForShowing(ascii), ascii);
}

TEST(ShiftJisToUtf8Strict, SaysWhereTheTextStopsBeingShiftJis) {
    const struct {
        std::string_view shiftJis;
        std::string_view converted;
        std::optional<std::size_t> failedAt;
    } cases[] = {
        {"a\x82\xA0"sv, "a\xE3\x81\x82"sv, std::nullopt},
        {"ab\x82\x0A"sv, "ab"sv, 2},
        {"a\x82"sv, "a"sv, 1},
        {"\xFF" "a"sv, ""sv, 0},
    };
    for (const auto& c : cases) {
        Converted converted = ShiftJisToUtf8Strict(c.shiftJis);
        EXPECT_EQ(converted.text, c.converted) << ::testing::PrintToString(std::string(c.shiftJis));
        EXPECT_EQ(converted.failedAt, c.failedAt) << ::testing::PrintToString(std::string(c.shiftJis));
    }
}

}  // namespace
}  // namespace pellan::platform
