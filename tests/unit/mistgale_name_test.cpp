/*
 * Checks the Mistgale player-name code: the 92-character alphabet table, decoding up to eight
 * index bytes into text, encoding text into eight bytes padded with 100, and the replay number
 * taken from a file path. The encode and decode tests share the case "Mio" and {12, 34, 40, 100,
 * ...}, and a round-trip test ties the two directions together.
 */
#include "mistgale/mistgale_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mistgale/mistgale_replay_number.h"

namespace pellan {
namespace {

using namespace std::string_view_literals;

// The expected table is 26 upper-case letters, 26 lower-case letters, 10 digits and 30 listed
// codes, 92 in all, so valid indices run from 0 to 91; this count is why decoding stops at the
// first byte of 92 or more.
TEST(MistgaleNameAlphabet, IsTheTableInOrder) {
    std::string expected;
    for (char c = 'A'; c <= 'Z'; ++c) expected += c;
    for (char c = 'a'; c <= 'z'; ++c) expected += c;
    for (char c = '0'; c <= '9'; ++c) expected += c;
    for (unsigned code : {0x2B, 0x2D, 0x2F, 0x2A, 0x3D, 0x25, 0x23, 0x21, 0x3F, 0x2E, 0x2C, 0x3A, 0x3B, 0x5F, 0x40,
                          0x24, 0x28, 0x29, 0x7B, 0x7D, 0x5B, 0x5D, 0x3C, 0x3E, 0x26, 0x5C, 0x7C, 0x7E, 0x5E, 0x20})
        expected += char(code);
    EXPECT_EQ(kMistgaleNameAlphabet, expected);
}

TEST(DecodePlayerName, StopsAtTheFirstByteOf92OrMore) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string_view expected;
    };
    // Each case pairs raw bytes with the text they must decode to: 100 and 255, both past 91, end
    // the name just as 92 does, and a short or empty view is read only as far as it goes.
    const std::vector<Case> cases = {
        {{100, 100, 100, 100, 100, 100, 100, 100}, ""sv},
        {{12, 34, 40, 100, 100, 100, 100, 100}, "Mio"sv},
        {{0, 25, 26, 51, 52, 61, 62, 91}, "AZaz09+ "sv},  // eight characters, no end byte
        {{0, 1, 92, 3, 4, 5, 6, 7}, "AB"sv},              // 92 ends the name; what follows is not read
        {{87, 89, 255, 0, 0, 0, 0, 0}, "\\~"sv},
        {{0, 1, 2}, "ABC"sv},                             // fewer bytes than a name: no read past them
        {{}, ""sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected));
        EXPECT_EQ(DecodePlayerName(ByteView(c.bytes.data(), c.bytes.size())), c.expected);
    }
}

TEST(EncodePlayerName, IndexesTheFirstEightBytesAndFillsWith100) {
    using Name = MistgaleNameBytes;
    struct Case {
        std::string_view text;
        std::optional<Name> expected;
    };
    // Only the first eight bytes of the text are mapped to alphabet indices, and the rest of the
    // name is padded with 100. Any byte among those eight that is not in the table makes the whole
    // result empty rather than a partial name; this includes a double-byte lead, a control byte or
    // an embedded zero.
    const std::vector<Case> cases = {
        {""sv, Name{100, 100, 100, 100, 100, 100, 100, 100}},
        {"Mio"sv, Name{12, 34, 40, 100, 100, 100, 100, 100}},
        {"AZaz09+ "sv, Name{0, 25, 26, 51, 52, 61, 62, 91}},
        {"ABCDEFGHI"sv, Name{0, 1, 2, 3, 4, 5, 6, 7}},
        {"ABCDEFGH\x82\xA0"sv, Name{0, 1, 2, 3, 4, 5, 6, 7}},  // only the first 8 bytes count
        {"ab\x82\xA0"sv, std::nullopt},                        // a double-byte character
        {"a\"b"sv, std::nullopt},                              // '"' is not in the alphabet
        {"a'b"sv, std::nullopt},
        {"a\tb"sv, std::nullopt},
        {"\xA1"sv, std::nullopt},                              // a half-width katakana byte
        {"a\0b"sv, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(EncodePlayerName(c.text), c.expected);
    }
}

// Eight copies of one character fill every byte, so no padding is involved, and each of the 92
// characters must come back unchanged.
TEST(EncodePlayerName, EveryCharacterDecodesBack) {
    for (char c : kMistgaleNameAlphabet) {
        std::string text(8, c);
        auto bytes = EncodePlayerName(text);
        ASSERT_TRUE(bytes) << c;
        EXPECT_EQ(DecodePlayerName(ByteView(bytes->data(), bytes->size())), text);
    }
}

// A number is given only when the file name after the last slash or backslash is exactly "replay",
// three digits and ".rep", with the letters in any case. For "replay042.rep" the number is 42 and
// the text keeps "042". Every other name, including a trailing slash that leaves it empty, gives
// no number and the text "User".
TEST(MistgaleReplayNumber, ThirteenBytesReplayDigitsRep) {
    struct Case {
        std::string_view path;
        std::optional<int> number;
        std::string_view text;
    };
    const std::vector<Case> cases = {
        {"replay007.rep"sv, 7, "007"sv},
        {"REPLAY123.REP"sv, 123, "123"sv},
        {"Replay999.Rep"sv, 999, "999"sv},
        {"C:\\replays\\replay000.rep"sv, 0, "000"sv},
        {"/home/p/replay042.rep"sv, 42, "042"sv},
        {"replay07.rep"sv, std::nullopt, "User"sv},
        {"replay1234.rep"sv, std::nullopt, "User"sv},
        {"replayabc.rep"sv, std::nullopt, "User"sv},
        {"replay 07.rep"sv, std::nullopt, "User"sv},
        {"replay+07.rep"sv, std::nullopt, "User"sv},
        {"replay07a.rep"sv, std::nullopt, "User"sv},
        {"replay007.rpy"sv, std::nullopt, "User"sv},
        {"replay007xrep"sv, std::nullopt, "User"sv},
        {"rePlay007_rep"sv, std::nullopt, "User"sv},
        {"xeplay007.rep"sv, std::nullopt, "User"sv},
        {"replay007.rep/"sv, std::nullopt, "User"sv},
        {"my_replay.rep"sv, std::nullopt, "User"sv},
        {""sv, std::nullopt, "User"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path));
        EXPECT_EQ(MistgaleReplayNumber(c.path), c.number);
        EXPECT_EQ(MistgaleReplayNumberText(c.path), c.text);
    }
}

}  // namespace
}  // namespace pellan
