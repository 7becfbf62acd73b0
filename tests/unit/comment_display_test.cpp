#include "frame/comment_display.h"
#include "tests/support/comment_cell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pellan {
namespace {

using namespace std::string_view_literals;

struct DisplayCase {
    std::string_view comment;
    std::string_view newWhole, newFirst, newSlash;  // modes 0, 1, 2 of the new generation
    std::string_view oldWhole, oldFirst, oldSlash;  // and of the old one
};

TEST(CommentDisplayText, BothGenerationsAllModes) {
    const std::vector<DisplayCase> cases = {
        {"a\r\nb"sv, "a\r\nb"sv, "a"sv, "a/b"sv, "a\r\nb"sv, "a"sv, "a/b"sv},
        {"a\nb\r\nc"sv, "a\nb\r\nc"sv, "a\nb"sv, "a\nb/c"sv, "a\nb\r\nc"sv, "a"sv, "a/b/c"sv},
        {"a\rb"sv, "a\rb"sv, "a\rb"sv, "a\rb"sv, "a\rb"sv, "a"sv, "a/b"sv},
        {"a\nb"sv, "a\nb"sv, "a"sv, "a\nb"sv, "a\nb"sv, "a"sv, "a/b"sv},
        {"ab\r\n"sv, "ab\r\n"sv, "ab"sv, "ab/"sv, "ab\r\n"sv, "ab"sv, "ab/"sv},
        {"\r\nab"sv, "\r\nab"sv, ""sv, "/ab"sv, "\r\nab"sv, ""sv, "/ab"sv},
        {"\r\r\n\n"sv, "\r\r\n\n"sv, "\r"sv, "\r/\n"sv, "\r\r\n\n"sv, ""sv, "///"sv},
        {""sv, ""sv, ""sv, ""sv, ""sv, ""sv, ""sv},
        {"abc"sv, "abc"sv, "abc"sv, "abc"sv, "abc"sv, "abc"sv, "abc"sv},
        {"\x82\xA0\r\n\x82\xA2"sv, "\x82\xA0\r\n\x82\xA2"sv, "\x82\xA0"sv, "\x82\xA0/\x82\xA2"sv,
         "\x82\xA0\r\n\x82\xA2"sv, "\x82\xA0"sv, "\x82\xA0/\x82\xA2"sv},
        // a CR right behind a lead byte belongs to that character in every character-wise walk
        {"\x82\r\nb"sv, "\x82\r\nb"sv, "\x82"sv, "\x82\r\nb"sv, "\x82\r\nb"sv, "\x82\r"sv, "\x82\r/b"sv},
        {"x\x82\nb\r\nc"sv, "x\x82\nb\r\nc"sv, "x\x82\nb"sv, "x\x82\nb/c"sv, "x\x82\nb\r\nc"sv, "x\x82\nb"sv, "x\x82\nb/c"sv},
        {"ab\x82"sv, "ab\x82"sv, "ab\x82"sv, "ab\x82"sv, "ab\x82"sv, "ab\x82"sv, "ab\x82"sv},  // a lone lead byte at the end
        {"a\r\nb\0c\r\nd"sv, "a\r\nb"sv, "a"sv, "a/b"sv, "a\r\nb"sv, "a"sv, "a/b"sv},  // the comment ends at its NUL
    };
    for (const DisplayCase& c : cases) {
        std::string shown = ::testing::PrintToString(std::string(c.comment));
        EXPECT_EQ(CommentDisplayText(c.comment, kWholeComment, Generation::New), c.newWhole) << shown;
        EXPECT_EQ(CommentDisplayText(c.comment, kFirstLine, Generation::New), c.newFirst) << shown;
        EXPECT_EQ(CommentDisplayText(c.comment, kLineBreaksAsSlash, Generation::New), c.newSlash) << shown;
        EXPECT_EQ(CommentDisplayText(c.comment, kWholeComment, Generation::Old), c.oldWhole) << shown;
        EXPECT_EQ(CommentDisplayText(c.comment, kFirstLine, Generation::Old), c.oldFirst) << shown;
        EXPECT_EQ(CommentDisplayText(c.comment, kLineBreaksAsSlash, Generation::Old), c.oldSlash) << shown;
    }
}

TEST(CutCommentToSlot, KeepsAtMost511BytesAndWholeCharacters) {
    const std::string a509(509, 'a'), a510(510, 'a');
    struct Case {
        std::string text;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {std::string(511, 'a'), 511},
        {std::string(512, 'a'), 511},
        {std::string(600, 'a'), 511},
        {a510 + "\x82\xA0", 510},                 // byte 510 begins "あ"
        {a510 + "\x82\xA0" + "bbbb", 510},
        {a509 + "\x82\xA0" + "bbbb", 511},        // "あ" ends at byte 510
        {a510 + "\x82", 511},                     // short enough: nothing is cut
        // runs of 0x82 pair up from the start: byte 510 is a lead byte only when the run starts at 0
        {std::string(510, '\x82') + "\x82\xA0" + "b", 510},
        {"a" + std::string(509, '\x82') + "\x82\xA0" + "b", 511},
    };
    for (const Case& c : cases) {
        std::string_view cut = CutCommentToSlot(c.text);
        EXPECT_EQ(cut.size(), c.expected) << "text of " << c.text.size() << " bytes";
        EXPECT_EQ(cut, std::string_view(c.text).substr(0, c.expected));
    }
}

}  // namespace
}  // namespace pellan

namespace pellan {
namespace {

// The cell made from the comment's first bytes is the cell the whole comment gives: at the
// edges (CR LF halving the display up to the slot, a double-byte character across its last
// byte) and for generated texts of every length around the bytes the cell reads, made of the
// pieces where a display differs from its text (CR LF, lone CR and LF, double-byte characters,
// bytes behind a lead byte), some with a NUL late in them.
TEST(CommentCell, AsTheWholeCommentWouldGiveIt) {
    auto repeated = [](std::string_view piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    std::vector<std::string> comments = {
        repeated("\r\n", 1000),
        repeated("\r\n", 510) + "\x82\xA0" + repeated("b", 600),
        repeated("\r\n", 509) + "a\x82\xA0" + repeated("b", 600),
        // The new generation's first line ends at the first LF only when no CR LF follows anywhere.
        "a\n" + repeated("b", 2000) + "\r\nc",
        "a\n" + repeated("b", 1022) + "\r\nc",  // the CR is the last byte the cell would read
        "a\n" + repeated("b", 1021) + "\r\nc",
    };
    const std::vector<std::string> pieces = {"a", "\r\n", "\r", "\n", "\x82\xA0", "\x82", "\x81\r", "/"};
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 600; ++round) {
        std::string comment;
        const std::size_t length = 900 + next() % 1400;
        // Mostly one piece repeated, so that long runs of CR LF (which halve the display) occur.
        const std::string& common = pieces[next() % pieces.size()];
        while (comment.size() < length) comment += next() % 4 ? common : pieces[next() % pieces.size()];
        if (round % 7 == 0) comment[comment.size() - 1 - next() % 600] = '\0';
        comments.push_back(std::move(comment));
    }
    for (std::size_t i = 0; i < comments.size(); ++i) {
        for (Generation generation : {Generation::New, Generation::Old}) {
            for (int mode : {kWholeComment, kFirstLine, kLineBreaksAsSlash}) {
                const std::string whole(CutCommentToSlot(CommentDisplayText(comments[i], mode, generation)));
                ASSERT_EQ(testing::CommentCell(comments[i], mode, generation), whole) << "comment " << i << ", mode " << mode;
            }
        }
    }
}

}  // namespace
}  // namespace pellan
