// Shift-JIS stepping. Bytes are written as escapes so that the cases do not depend on how the
// compiler encodes literals.
#include "util/sjis.h"

#include "util/path.h"
#include "util/text_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellan {
namespace {

using namespace std::string_view_literals;

struct KindCase {
    std::string_view text;
    long index;
    int expected;
};

TEST(CharKindAt, JudgesEachByteFromTheStartOfTheText) {
    const std::vector<KindCase> cases = {
        {"\x82\xA0\x41"sv, 0, kLeadByte},
        {"\x82\xA0\x41"sv, 1, kTrailByte},
        {"\x82\xA0\x41"sv, 2, kSingleByte},
        {"\x82\xA0\x41"sv, 5, kSingleByte},   // past the end
        {"\x82\xA0\x41"sv, -1, kSingleByte},  // before the start
        {"\x81\x7F"sv, 1, kSingleByte},       // 0x7F is no trail byte
        {"\x82\x82\xA0"sv, 1, kTrailByte},    // a lead value in second place is a trail byte
        {"\x82\x82\xA0"sv, 2, kSingleByte},
        {"\x82\x0A\x82\xA0"sv, 1, kSingleByte},  // not a trail byte, and not tested again as a lead
        {"\x82\x0A\x82\xA0"sv, 2, kLeadByte},
        {"\x82\x0A\x82\xA0"sv, 3, kTrailByte},
        {"\x82\x81\x81"sv, 2, kLeadByte},     // 0x81 after a trail byte starts a new character
        {"\xE0\x40"sv, 0, kLeadByte},
        {"\xE0\x40"sv, 1, kTrailByte},
        {"\xFC\xFC"sv, 1, kTrailByte},
        {"\xA0\xB1"sv, 0, kSingleByte},       // half-width katakana
        {"\xFD\x40"sv, 0, kSingleByte},
        {"a\0\x82\xA0"sv, 2, kSingleByte},    // the text ends at its NUL
        {"\x95\x5C"sv, 1, kTrailByte},        // a backslash value inside a character
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(CharKindAt(c.text, c.index), c.expected) << "index " << c.index << " of " << ::testing::PrintToString(std::string(c.text));
    }
}

TEST(CharKinds, AgreesWithCharKindAtOverAMixedText) {
    std::string_view text = "a\x82\xA0\x81\x7F\x95\x5C\xE0"sv;
    std::vector<std::uint8_t> kinds = CharKinds(text);
    ASSERT_EQ(kinds.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(kinds[i], CharKindAt(text, long(i))) << "index " << i;
}

struct StepCase {
    std::string_view text;
    std::size_t at;
    std::size_t next;
    unsigned code;
};

TEST(NextCharAndCharCodeAt, StepWholeCharacters) {
    const std::vector<StepCase> cases = {
        {"\x82\xA0" "a"sv, 0, 2, 0x82A0},
        {"\x82\xA0" "a"sv, 2, 3, 'a'},
        {"\x82" "a"sv, 0, 2, 0x8261},   // the second byte is not checked against the trail range
        {"\x82"sv, 0, 1, 0x82},         // lead byte at the end of the view
        {"\x82\0" "a"sv, 0, 1, 0x82},   // lead byte before the NUL
        {"a\0b"sv, 1, 1, 0},            // at the NUL: no step
        {"a"sv, 0, 1, 'a'},
        {"a"sv, 1, 1, 0},               // at the end
        {""sv, 0, 0, 0},
        {"\xA0\x82\xA0"sv, 0, 1, 0xA0},
    };
    for (const StepCase& c : cases) {
        std::string shown = ::testing::PrintToString(std::string(c.text));
        EXPECT_EQ(NextChar(c.text, c.at), c.next) << "at " << c.at << " of " << shown;
        EXPECT_EQ(CharCodeAt(c.text, c.at), c.code) << "at " << c.at << " of " << shown;
    }
}

struct CutCase {
    std::string_view text;
    std::size_t maxBytes;
    std::string_view expected;
};

TEST(CutToBytes, NeverLeavesHalfACharacter) {
    const std::vector<CutCase> cases = {
        {"abc"sv, 5, "abc"sv},
        {"abc"sv, 3, "abc"sv},
        {"abcdef"sv, 3, "abc"sv},
        {"ab\x82\xA0"sv, 4, "ab\x82\xA0"sv},
        {"ab\x82\xA0"sv, 3, "ab"sv},
        {"\x82\xA0\x82\xA0"sv, 3, "\x82\xA0"sv},
        {"\x82\xA0" "abc"sv, 1, ""sv},
        {"abc"sv, 0, ""sv},
        {"a\x82\x82\xA0"sv, 2, "a"sv},          // byte 1 starts a character
        {"a\x82\x82\xA0"sv, 3, "a\x82\x82"sv},  // byte 2 ends one
        {"ab\x82"sv, 3, "ab\x82"sv},            // short enough: nothing is cut
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(CutToBytes(c.text, c.maxBytes), c.expected)
            << ::testing::PrintToString(std::string(c.text)) << " to " << c.maxBytes;
    }
}

// The bytes at the edges of the lead and trail ranges, as the first two bytes of a text (each
// followed by "z"), and what every helper makes of them: they all step by CharLengthAt, so the
// length of the first character decides the step, the code, the kinds, whether the second byte
// separates an item and whether a cut after the first byte keeps it.
struct BoundaryCase {
    std::string_view text;
    std::size_t length;  // of the first character
    int firstKind, secondKind;
};

TEST(CharLengthAt, BoundaryBytesStepTheSameInEveryHelper) {
    const std::vector<BoundaryCase> cases = {
        {"\x80\x40z"sv, 1, kSingleByte, kSingleByte},  // 0x80 and 0xA0 lie between the lead ranges
        {"\xA0\x40z"sv, 1, kSingleByte, kSingleByte},
        {"\xFD\x40z"sv, 1, kSingleByte, kSingleByte},  // 0xFD to 0xFF lie above them
        {"\xFE\x40z"sv, 1, kSingleByte, kSingleByte},
        {"\xFF\x40z"sv, 1, kSingleByte, kSingleByte},
        {"\x81\x40z"sv, 2, kLeadByte, kTrailByte},     // the ends of both lead ranges and the trail range
        {"\x9F\xFCz"sv, 2, kLeadByte, kTrailByte},
        {"\xE0\x80z"sv, 2, kLeadByte, kTrailByte},
        {"\xFC\x7Ez"sv, 2, kLeadByte, kTrailByte},
        {"\x81\x3Fz"sv, 2, kLeadByte, kSingleByte},    // second bytes outside the trail range stay
        {"\x81\x7Fz"sv, 2, kLeadByte, kSingleByte},    // with the lead byte, labelled as no trail
        {"\x81\xFDz"sv, 2, kLeadByte, kSingleByte},
        {"\x81\xFFz"sv, 2, kLeadByte, kSingleByte},
        {"\x82\x0Az"sv, 2, kLeadByte, kSingleByte},
        {"\x82\x09z"sv, 2, kLeadByte, kSingleByte},
        {"\x82/z"sv, 2, kLeadByte, kSingleByte},
        {"\x95\x5Cz"sv, 2, kLeadByte, kTrailByte},    // "表": a backslash value as trail byte
        {"\xA0/z"sv, 1, kSingleByte, kSingleByte},
        {"\x82\0z"sv, 1, kLeadByte, kSingleByte},      // a lead byte before the NUL stands alone
        {"\x82"sv, 1, kLeadByte, kSingleByte},         // and at the end of the text
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        const auto byte = [&](std::size_t i) { return unsigned(std::uint8_t(c.text[i])); };
        EXPECT_EQ(CharLengthAt(c.text, 0), c.length);
        EXPECT_EQ(NextChar(c.text, 0), c.length);
        EXPECT_EQ(CharCodeAt(c.text, 0), c.length == 2 ? byte(0) * 256 + byte(1) : byte(0));
        EXPECT_EQ(CharKindAt(c.text, 0), c.firstKind);
        EXPECT_EQ(CharKindAt(c.text, 1), c.secondKind);
        // A cut after the first byte drops it when it is a lead byte, also alone before a NUL.
        EXPECT_EQ(CutToBytes(c.text, 1).size(), c.text.size() > 1 && c.firstKind == kLeadByte ? 0u : 1u);
        if (c.text.size() < 2 || c.text[1] == '\0') continue;
        // The second byte as a separator: it separates only when it starts a character.
        const std::string first(c.text.substr(0, 1)), firstTwo(c.text.substr(0, 2));
        const TextList expected = c.length == 2 ? TextList{firstTwo + "z"} : TextList{first, "z"};
        EXPECT_EQ(SplitText(c.text, c.text[1]), expected);
        // The same in a path: a separator value that is the second byte of a character is none.
        const bool secondSeparates = c.length == 1 && IsPathSeparator(c.text[1]);
        EXPECT_EQ(FileNamePart("d/" + std::string(c.text), PathEncoding::ShiftJis),
                  secondSeparates ? "z" : std::string(c.text));
    }
}

}  // namespace
}  // namespace pellan
