// The comment editor's logic through a fake view over real replay files: what the box shows on
// opening, what OK writes and returns, and that Cancel, the close box and a failed save leave
// the replay byte for byte as it was.
#include "dialogs/comment_editor.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fake_dialog_view.h"
#include "leave_without_saving.h"
#include "frame/plugin_calls.h"
#include "tests/support/test_support.h"
#include "tools/replay_builder.h"
#include "dialogs/comment_file.h"
#include "dialogs/save_refusal.h"

namespace pellan {
namespace {

using namespace std::string_literals;
using testing::FakeDialogView;

constexpr ReplayFormat kNewFormat{"vrsk", BlockTail::NulAndZero, BlockTail::NulAndZero};
constexpr ReplayFormat kOldFormat{"MSSL", BlockTail::NulOnly, BlockTail::NulOnly};

samples::Bytes Replay(const ReplayFormat& format, std::vector<samples::BlockLayout> blocks) {
    return samples::BuildReplay(samples::ReplayOf(std::string(format.magic), "BODY", std::move(blocks)));
}

unsigned ExtraZeros(const ReplayFormat& format) { return format.commentTail == BlockTail::NulAndZero ? 1 : 0; }

samples::Bytes WithComment(const ReplayFormat& format, std::string_view comment) {
    unsigned extra = ExtraZeros(format);
    return Replay(format, {samples::Summary("Name Alice\r\n", extra), samples::Comment(comment, extra)});
}

class CommentEditorTest : public ::testing::Test {
protected:
    std::string Write(std::string_view name, const samples::Bytes& bytes) { return dir.Write(name, bytes); }
    // OK with typed in the box of an opened editor must write nothing: it ends as a save that did
    // not happen, with one warning that holds mark, and kept alone stands in the folder.
    void ExpectOkRefused(CommentEditor& editor, FakeDialogView& view, std::string_view typed, std::string_view mark,
                         const std::string& path, const samples::Bytes& kept) {
        view.SetItemText(kCommentEditBox, std::string(typed));
        editor.OnCommand(view, kOkCommand, 0);
        EXPECT_EQ(view.EndCode(), kCancelled);
        ASSERT_EQ(view.warnings.size(), 1u);
        EXPECT_NE(view.warnings[0].find(mark), std::string::npos) << view.warnings[0];
        EXPECT_EQ(testing::ReadFile(path), kept);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{std::filesystem::path(path).filename().string()});
    }
    testing::TempDir dir;
};

// The edit box gets the editor's font and the focus, which the view puts after the comment.
TEST_F(CommentEditorTest, OpensWithTheFontTheFocusAndTheCommentExactlyAsStored) {
    struct Case {
        const char* name;
        const ReplayFormat* format;
        std::string comment;
    };
    const std::vector<Case> cases = {
        {"one line", &kNewFormat, "good run"},
        {"CR LF lines", &kNewFormat, "line one\r\nline two\r\n"},
        {"lone LF kept", &kOldFormat, "a\nb\n\nc"},
        {"Shift-JIS with a 0x5C trail byte", &kOldFormat, "\x83\x5C\x83\x74\x83\x67 \x95\x5C"},
        {"longer than any edit box default", &kNewFormat, std::string(40000, 'x') + "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write("varesk_01.rpy", WithComment(*c.format, c.comment));
        CommentEditor editor(path, *c.format);
        FakeDialogView view;
        editor.OnInit(view);
        EXPECT_EQ(view.fonts, (std::map<int, const dialogs::FontDescription*>{{kCommentEditBox, &kCommentEditorFont}}));
        EXPECT_EQ(view.Focus(), kCommentEditBox);
        EXPECT_EQ(view.ItemText(kCommentEditBox).text, c.comment);
        EXPECT_EQ(view.endCalls, 0);
    }
}

// The font is 9 points at the dialog's DPI: the height CreateFontA gets is -MulDiv(9, dpi, 72),
// whose rounding takes a half pixel upwards.
TEST(CommentEditorFont, HeightFollowsTheDialogsDpi) {
    struct Case {
        std::int32_t dpi, height;
    };
    const Case cases[] = {
        {96, -12},  {120, -15}, {144, -18}, {192, -24}, {72, -9},  // whole pixels
        {100, -13}, {108, -14},                                  // 12.5 and 13.5: a half rounds up
        {110, -14}, {90, -11},                                   // 13.75 and 11.25: to the nearest
    };
    for (const Case& c : cases) EXPECT_EQ(dialogs::FontHeightForDpi(kCommentEditorFont.points, c.dpi), c.height) << c.dpi;
}

TEST_F(CommentEditorTest, OpensEmptyWhenThereIsNoCommentToShow) {
    std::string noComment = Write("varesk_02.rpy", Replay(kNewFormat, {samples::Summary("Name Bob\r\n")}));
    std::string wrongMagic = Write("varesk_03.rpy", WithComment(kOldFormat, "hidden"));
    std::string wrongExtension = Write("varesk_04.rep", WithComment(kNewFormat, "hidden"));
    std::string tooShort = Write("varesk_05.rpy", {'v', 'r', 's'});
    for (const std::string& path : {noComment, wrongMagic, wrongExtension, tooShort}) {
        SCOPED_TRACE(path);
        CommentEditor editor(path, kNewFormat);
        FakeDialogView view;
        editor.OnInit(view);
        EXPECT_EQ(view.Control(kCommentEditBox), nullptr);  // nothing was put into the box
        EXPECT_EQ(view.fonts.at(kCommentEditBox), &kCommentEditorFont);
        EXPECT_EQ(view.Focus(), kCommentEditBox);  // ready to type a first comment
        EXPECT_EQ(view.endCalls, 0);
    }
}

// An empty box over a replay whose comment could not be read would let OK replace that
// comment: the editor ends at once instead.
TEST_F(CommentEditorTest, EndsWithCannotReadWhenTheReplayCannotBeRead) {
    std::string fifo = dir.File("varesk_06.rpy");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string folder = dir.File("varesk_07.rpy");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    for (const std::string& path : {dir.File("missing.rpy"), folder, fifo}) {
        SCOPED_TRACE(path);
        CommentEditor editor(path, kNewFormat);
        FakeDialogView view;
        editor.OnInit(view);
        EXPECT_EQ(view.Control(kCommentEditBox), nullptr);
        EXPECT_EQ(view.Focus(), std::nullopt);
        EXPECT_EQ(view.endCalls, 1);
        EXPECT_EQ(view.EndCode(), kCannotRead);
    }
    EXPECT_EQ(CommentEditor(fifo, kNewFormat).FailureCode(DialogStage::Opening), kCannotRead);
}

TEST_F(CommentEditorTest, OkWritesTheBoxsTextAndEndsWithDone) {
    struct Case {
        const char* name;
        const ReplayFormat* format;
        std::string before;
        std::string typed;
        samples::Bytes expected;
    };
    const std::vector<Case> cases = {
        {"unchanged", &kNewFormat, "keep", "keep", WithComment(kNewFormat, "keep")},
        {"changed", &kOldFormat, "old", "new text", WithComment(kOldFormat, "new text")},
        {"several lines", &kNewFormat, "", "one\r\ntwo\r\nthree", WithComment(kNewFormat, "one\r\ntwo\r\nthree")},
        // The comment block goes, and the block count at offset 7 says 1.
        {"emptied", &kNewFormat, "gone", "", Replay(kNewFormat, {samples::Summary("Name Alice\r\n")})},
        {"emptied, old generation", &kOldFormat, "gone", "", Replay(kOldFormat, {samples::Summary("Name Alice\r\n", 0)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write("varesk_01.rpy", WithComment(*c.format, c.before));
        CommentEditor editor(path, *c.format);
        FakeDialogView view;
        editor.OnInit(view);
        view.SetItemText(kCommentEditBox, c.typed);
        EXPECT_TRUE(editor.OnCommand(view, kOkCommand, 0));
        EXPECT_EQ(view.endCalls, 1);
        EXPECT_EQ(view.EndCode(), kDone);
        EXPECT_EQ(testing::ReadFile(path), c.expected);
    }
    ASSERT_EQ(Replay(kNewFormat, {samples::Summary("x")})[7], 1);
}

// A character the box holds that Shift-JIS cannot (𠮷, an emoji, a lone surrogate) is neither
// saved nor replaced: OK names it in a warning and the dialog stays open with the user's text,
// the replay untouched; once the text is changed, OK saves it.
TEST_F(CommentEditorTest, OkRefusesACharacterShiftJisCannotHoldAndStaysOpen) {
    struct Case {
        const char* what;
        char32_t character;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"outside the BMP", U'\U00020BB7', "U+20BB7"},
        {"an emoji", U'\U0001F600', "U+1F600"},
        {"a lone surrogate", char32_t(0xD800), "U+D800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const samples::Bytes original = WithComment(kNewFormat, "before");
        std::string path = Write("varesk_01.rpy", original);
        CommentEditor editor(path, kNewFormat);
        FakeDialogView view;
        editor.OnInit(view);
        view.unstorable[kCommentEditBox] = c.character;
        EXPECT_TRUE(editor.OnCommand(view, kOkCommand, 0));
        EXPECT_EQ(view.endCalls, 0);
        ASSERT_EQ(view.warnings.size(), 1u);
        EXPECT_EQ(view.warnings[0].rfind(std::string(kNotSavedCaption), 0), 0u) << view.warnings[0];
        EXPECT_NE(view.warnings[0].find(c.named), std::string::npos) << view.warnings[0];
        EXPECT_EQ(testing::ReadFile(path), original);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"varesk_01.rpy"});

        view.SetItemText(kCommentEditBox, "after");
        EXPECT_TRUE(editor.OnCommand(view, kOkCommand, 0));
        EXPECT_EQ(view.EndCode(), kDone);
        EXPECT_EQ(view.warnings.size(), 1u);
        EXPECT_EQ(testing::ReadFile(path), WithComment(kNewFormat, "after"));
    }
}

#ifndef _WIN32
// A backslash is an ordinary character of a Linux file name: the save splits the path by the
// system's rule, not by the plug-ins' rule for the replay's name.
TEST_F(CommentEditorTest, OkSavesAReplayWhoseNameHoldsABackslash) {
    std::string path = Write("a\\varesk_01.rpy", WithComment(kNewFormat, "before"));
    CommentEditor editor(path, kNewFormat);
    FakeDialogView view;
    editor.OnInit(view);
    EXPECT_EQ(view.ItemText(kCommentEditBox).text, "before");
    view.SetItemText(kCommentEditBox, "after");
    editor.OnCommand(view, kOkCommand, 0);
    EXPECT_EQ(view.EndCode(), kDone);
    EXPECT_EQ(testing::ReadFile(path), WithComment(kNewFormat, "after"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a\\varesk_01.rpy"});
}
#endif

// The editor shows one replay; when another stands under its name at OK, or the game rewrote it
// meanwhile, OK writes nothing, says why, and ends as a save that did not happen.
TEST_F(CommentEditorTest, OkLeavesAReplayThatChangedWhileTheEditorWasOpen) {
    const samples::Bytes other = Replay(kNewFormat, {samples::Summary("Name Carol\r\n"), samples::Comment("first")});
    struct Case {
        const char* what;
        bool renamedIntoPlace;  // else rewritten in place
    };
    for (const Case& c : {Case{"another replay renamed into place", true}, Case{"rewritten in place", false}}) {
        SCOPED_TRACE(c.what);
        std::string path = Write("varesk_01.rpy", WithComment(kNewFormat, "first"));
        CommentEditor editor(path, kNewFormat);
        FakeDialogView view;
        editor.OnInit(view);
        if (c.renamedIntoPlace) {
            std::string incoming = Write("incoming.tmp", other);
            ASSERT_EQ(::rename(incoming.c_str(), path.c_str()), 0);
        } else {
            testing::WriteFile(path, other);
        }
        ExpectOkRefused(editor, view, "second", "\x95\xCF\x8D\x58", path, other);  // "変更": it changed
    }
}

// A replay whose USER offset points into its body, and one with the game's magic but shorter
// than a header: the box opens empty, and OK keeps every byte and says why, where a rewrite
// from that offset would have cut the body.
TEST_F(CommentEditorTest, OkKeepsEveryByteOfAReplayWithDamagedBlocks) {
    samples::ReplayLayout intoBody =
        samples::ReplayOf("vrsk", std::string(4096, 'B'), {samples::Summary("Name Alice\r\n", 1)});
    intoBody.userOffset = 40;
    const samples::Bytes cases[] = {samples::BuildReplay(intoBody), samples::Bytes{'v', 'r', 's', 'k', 1, 2, 3, 4, 5}};
    for (const samples::Bytes& original : cases) {
        SCOPED_TRACE(original.size());
        std::string path = Write("varesk_01.rpy", original);
        CommentEditor editor(path, kNewFormat);
        FakeDialogView view;
        editor.OnInit(view);
        EXPECT_EQ(view.ItemText(kCommentEditBox).text, "");
        ExpectOkRefused(editor, view, "a comment", "\x89\xF3\x82\xEA", path, original);  // "壊れ": damaged
    }
}

TEST_F(CommentEditorTest, CancelAndTheCloseBoxLeaveTheReplayAlone) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "cancelled");
        samples::Bytes original = WithComment(kNewFormat, "as it was");
        std::string path = Write("varesk_01.rpy", original);
        CommentEditor editor(path, kNewFormat);
        FakeDialogView view;
        editor.OnInit(view);
        view.SetItemText(kCommentEditBox, "edited but not saved");
        testing::ExpectLeavingWithoutSaving(editor, view, close, dir, "varesk_01.rpy", original);
    }
}

TEST_F(CommentEditorTest, AFailedSaveClosesWithCancelledAndKeepsEveryByte) {
    samples::Bytes replay = WithComment(kNewFormat, "locked");
    std::string readOnly = Write("varesk_01.rpy", replay);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    samples::Bytes notReplay = WithComment(kOldFormat, "other game");
    std::string other = Write("varesk_02.rpy", notReplay);
    struct Case {
        std::string path;
        samples::Bytes bytes;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{{readOnly, replay, "locked"}, {other, notReplay, ""}}) {
        SCOPED_TRACE(c.path);
        CommentEditor editor(c.path, kNewFormat);
        FakeDialogView view;
        editor.OnInit(view);
        EXPECT_EQ(view.ItemText(kCommentEditBox).text, c.shown);
        view.SetItemText(kCommentEditBox, "typed");
        EXPECT_TRUE(editor.OnCommand(view, kOkCommand, 0));
        EXPECT_EQ(view.endCalls, 1);
        EXPECT_EQ(view.EndCode(), kCancelled);
        EXPECT_EQ(testing::ReadFile(c.path), c.bytes);
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"varesk_01.rpy", "varesk_02.rpy"}));
    ::chmod(readOnly.c_str(), 0644);
}

TEST_F(CommentEditorTest, CommandsOfTheEditBoxAreLeftToTheSystem) {
    samples::Bytes original = WithComment(kNewFormat, "text");
    std::string path = Write("varesk_01.rpy", original);
    CommentEditor editor(path, kNewFormat);
    FakeDialogView view;
    editor.OnInit(view);
    constexpr int kEditChange = 0x0300;  // EN_CHANGE
    EXPECT_FALSE(editor.OnCommand(view, kCommentEditBox, kEditChange));
    EXPECT_FALSE(editor.OnCommand(view, 0, 0));
    EXPECT_EQ(view.endCalls, 0);
    EXPECT_EQ(testing::ReadFile(path), original);
}

}  // namespace
}  // namespace pellan
