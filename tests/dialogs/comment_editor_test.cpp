// The comment editor of the six USER-block plug-ins
#include "tests/dialogs/dialog_fixture.h"

namespace pellan::dialog_test {
namespace {

class CommentEditorTest : public ::testing::TestWithParam<PluginCase> {
protected:
    void SetUp() override {
        library_ = LoadCopy(Plugin().name, folder_);
        ASSERT_TRUE(library_);
    }
    const PluginCase& Plugin() const { return GetParam(); }
    std::string Write(const std::string& name, const Bytes& bytes) {
        std::string path = folder_.File(name);
        EXPECT_TRUE(samples::WriteBytes(path, bytes)) << path;
        return path;
    }
    std::string ReplayName() const { return Plugin().name + "_01.rpy"; }
    DialogRun Edit(const std::string& path, std::function<void(LiveDialog&)> handle) {
        return RunDialog([&] { return library_->EditDialog(nullptr, path.c_str()); }, std::move(handle));
    }
    std::vector<std::string> FilesBesideThePlugin() const {
        std::vector<std::string> names;
        for (const std::string& name : folder_.Names())
            if (name != Plugin().name + ".tvp") names.push_back(name);
        return names;
    }

    TempDir folder_;
    std::unique_ptr<PluginLibrary> library_;
};

const std::string kStoredComment = "ハイスコア更新\r\n２行目：ボス戦\\表";

// The comment as stored, Japanese with a trail byte 0x5C, through the box and OK unchanged: the
// box holds it as UTF-16 converted through code page 932, so this holds under any ANSI code page
// (scripts/run-dialog-tests.sh runs it again under 65001).
TEST_P(CommentEditorTest, ShowsTheStoredCommentAndOkRewritesTheReplay) {
    // The comment block stands before the summary block; the rewrite puts the summary first.
    std::string path = Write(ReplayName(), Replay(Plugin(), {CommentOf(Plugin(), kStoredComment), SummaryOf(Plugin())}));
    Appearance seen;
    std::string shown;
    DialogRun run = Edit(path, [&](LiveDialog& dialog) {
        seen = Observe(dialog);
        shown = dialog.Text(kEditBox);
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(run.appeared);
    EXPECT_FALSE(run.outlived);
    EXPECT_EQ(run.code, kDone);
    ExpectAppearance(seen, kCommentEditor102);
    EXPECT_EQ(shown, kStoredComment);
    EXPECT_EQ(ReadFile(path), Rewritten(Plugin(), kStoredComment));
}

TEST_P(CommentEditorTest, TheBoxHasItsOwnFontMadeOnceForEveryOpening) {
    std::string path = Write(ReplayName(), Rewritten(Plugin(), kStoredComment));
    Appearance seen;
    FontFacts editFont;
    bool fontAliveWhileOpen = false;
    DialogRun run = Edit(path, [&](LiveDialog& dialog) {
        seen = Observe(dialog);
        editFont = dialog.FontOf(dialog.Item(kEditBox));
        fontAliveWhileOpen = GetObjectType(editFont.handle) == OBJ_FONT;
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(run.code, kCancelled);

    // The edit box's own font, made with exactly these values: 9 points, as the dialog's own
    // font, at the display's DPI (-12 at 96 DPI).
    ASSERT_NE(editFont.handle, nullptr);
    EXPECT_NE(editFont.handle, seen.font.handle);
    const LOGFONTA& font = editFont.logfont;
    EXPECT_EQ(font.lfHeight, -PixelsOfPoints(9));
    EXPECT_EQ(font.lfHeight, seen.font.logfont.lfHeight);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfEscapement, 0);
    EXPECT_EQ(font.lfOrientation, 0);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfStrikeOut, 0);
    EXPECT_EQ(font.lfCharSet, 128);
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_EQ(font.lfPitchAndFamily, 0x31);
    EXPECT_EQ(std::string(font.lfFaceName), "ＭＳ ゴシック");

    // A font of its own for each opening, alive while the dialog is open and deleted once it
    // has closed.
    EXPECT_TRUE(fontAliveWhileOpen);
    EXPECT_EQ(GetObjectType(editFont.handle), 0u) << "the font outlived the dialog";
    FontFacts again;
    run = Edit(path, [&](LiveDialog& dialog) {
        again = dialog.FontOf(dialog.Item(kEditBox));
        fontAliveWhileOpen = GetObjectType(again.handle) == OBJ_FONT;
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(run.code, kCancelled);
    EXPECT_TRUE(fontAliveWhileOpen);
    EXPECT_EQ(again.logfont.lfHeight, font.lfHeight);
    EXPECT_EQ(std::string(again.logfont.lfFaceName), "ＭＳ ゴシック");
    EXPECT_EQ(GetObjectType(again.handle), 0u) << "the font outlived the dialog";
}

// The editor opens ready to type: the focus in the box, the caret after the comment with
// nothing selected, so that the first keys (and the IME's text) add to the comment and Return
// breaks the line instead of pressing OK.
TEST_P(CommentEditorTest, OpensWithTheCaretAfterTheCommentAndTypingGoesIntoTheBox) {
    const std::vector<std::string> comments = {kStoredComment, "", std::string(3000, 'x') + "\r\nend"};
    for (const std::string& comment : comments) {
        SCOPED_TRACE(comment.substr(0, 20));
        std::string path = Write(ReplayName(), Rewritten(Plugin(), comment));
        int focus = 0;
        std::pair<DWORD, DWORD> selection{99, 99};
        DWORD end = 0;
        bool typed = false, stillOpen = false;
        std::string shown;
        DialogRun run = Edit(path, [&](LiveDialog& dialog) {
            focus = dialog.FocusId();
            selection = dialog.Selection(kEditBox);
            end = dialog.EndOfText(kEditBox);
            typed = dialog.TypeAtTheFocus("\nmore");
            stillOpen = IsWindow(dialog.Window()) != 0;
            shown = dialog.Text(kEditBox);
            dialog.Click(IDOK);
        });
        EXPECT_EQ(run.code, kDone);
        EXPECT_EQ(focus, kEditBox);
        EXPECT_EQ(selection, std::make_pair(end, end));
        EXPECT_EQ(end == 0, comment.empty());
        EXPECT_TRUE(typed);
        EXPECT_TRUE(stillOpen) << "Return pressed OK";
        EXPECT_EQ(shown, comment + "\r\nmore");
        EXPECT_EQ(ReadFile(path), Rewritten(Plugin(), comment + "\r\nmore"));
    }
}

// A character the user can type but code page 932 cannot hold is refused, never replaced: OK
// shows a warning naming it, the dialog stays open with the text, and the replay keeps every
// byte; after the user changes the text, OK saves. U+00A5 would become '\' by best fit.
TEST_P(CommentEditorTest, OkRefusesACharacterShiftJisCannotHoldAndStaysOpen) {
    struct Case {
        std::wstring typed;
        std::string named;
    };
    const std::vector<Case> cases = {
        {L"\u3042\U00020BB7", "U+20BB7"},
        {L"smile \U0001F600", "U+1F600"},
        {L"100\u00A5", "U+00A5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const Bytes original = Rewritten(Plugin(), "keep me");
        std::string path = Write(ReplayName(), original);
        Question warning;
        bool stayedOpen = false;
        Bytes whileOpen;
        DialogRun run = Edit(path, [&](LiveDialog& dialog) {
            dialog.SetWideText(kEditBox, c.typed);
            warning = ClickAndAnswer(dialog, IDOK, IDOK);
            stayedOpen = IsWindow(dialog.Window()) != 0;
            whileOpen = ReadFile(path);
            dialog.SetText(kEditBox, "fixed");
            dialog.Click(IDOK);
        });
        EXPECT_TRUE(run.appeared);
        EXPECT_FALSE(run.outlived);
        EXPECT_TRUE(warning.shown);
        EXPECT_EQ(warning.buttons, std::vector<int>{IDOK});
        ASSERT_EQ(warning.texts.size(), 1u);
        EXPECT_NE(warning.texts[0].find(c.named), std::string::npos) << warning.texts[0];
        EXPECT_EQ(warning.caption, "保存しませんでした");
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(whileOpen, original);
        EXPECT_EQ(run.code, kDone);
        EXPECT_EQ(ReadFile(path), Rewritten(Plugin(), "fixed"));
        EXPECT_EQ(FilesBesideThePlugin(), std::vector<std::string>{ReplayName()});
    }
}

// A replay named in Japanese, handed over as the host hands paths: in the system's ANSI code
// page. Under 65001 "あ" is 0xE3 0x81 0x82, whose 0x82 a Shift-JIS walk of the path would pair
// with the '.', losing the extension.
TEST_P(CommentEditorTest, AReplayWithAJapaneseNameOpensAndSavesInTheSystemsCodePage) {
    const fs::path file = folder_.Path() / (WideOf(Plugin().name) + L"_\u3042.rpy");
    const Bytes original = Rewritten(Plugin(), kStoredComment);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(original.data()), std::streamsize(original.size()));
    }
    const std::wstring wide = file.wstring();
    int bytes = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    ASSERT_GT(bytes, 0);
    std::string ansiPath(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansiPath.data(), bytes, nullptr, nullptr);
    ansiPath.resize(std::size_t(bytes - 1));
    std::string shown;
    DialogRun run = Edit(ansiPath, [&](LiveDialog& dialog) {
        shown = dialog.Text(kEditBox);
        dialog.SetText(kEditBox, "名前が日本語");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(run.code, kDone);
    EXPECT_EQ(shown, kStoredComment);
    std::ifstream in(file, std::ios::binary);
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, Rewritten(Plugin(), "名前が日本語"));
}

TEST_P(CommentEditorTest, ReturnInTheBoxBreaksTheLineAndTheLinesAreStoredWithCrLf) {
    std::string path = Write(ReplayName(), Rewritten(Plugin(), "abc"));
    bool typed = false, stillOpen = false;
    int focus = 0;
    std::string shown;
    DialogRun run = Edit(path, [&](LiveDialog& dialog) {
        typed = dialog.Type(kEditBox, "\nsecond line\nthird");
        shown = dialog.Text(kEditBox);
        stillOpen = IsWindow(dialog.Window()) != 0;
        focus = dialog.FocusId();
        dialog.Click(IDOK);
    });
    EXPECT_EQ(run.code, kDone);
    EXPECT_TRUE(typed);
    EXPECT_EQ(shown, "abc\r\nsecond line\r\nthird");
    EXPECT_TRUE(stillOpen) << "Return pressed OK";
    EXPECT_EQ(focus, kEditBox);
    EXPECT_EQ(ReadFile(path), Rewritten(Plugin(), "abc\r\nsecond line\r\nthird"));
}

TEST_P(CommentEditorTest, AnEmptiedBoxRemovesTheCommentBlock) {
    std::string path = Write(ReplayName(), Rewritten(Plugin(), "to be removed"));
    DialogRun run = Edit(path, [&](LiveDialog& dialog) {
        dialog.SetText(kEditBox, "");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(run.code, kDone);
    Bytes written = ReadFile(path);
    EXPECT_EQ(written, Rewritten(Plugin(), ""));
    ASSERT_GT(written.size(), 7u);
    EXPECT_EQ(written[7], 1);  // the block count: the summary alone
}

TEST_P(CommentEditorTest, CancelAndTheCloseBoxLeaveTheReplayAsItWas) {
    // Not in the order the editor writes: any rewrite would show.
    Bytes original = Replay(Plugin(), {CommentOf(Plugin(), "keep me"), SummaryOf(Plugin())});
    std::string path = Write(ReplayName(), original);
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        DialogRun run = Edit(path, [&](LiveDialog& dialog) {
            dialog.SetText(kEditBox, "edited, not saved");
            LeaveWithoutSaving(dialog, closeBox);
        });
        ExpectCancelledRun(run);
        EXPECT_EQ(ReadFile(path), original);
        EXPECT_EQ(FilesBesideThePlugin(), std::vector<std::string>{ReplayName()});
    }
}

TEST_P(CommentEditorTest, ARejectedSaveClosesWithCancelledAndKeepsEveryByte) {
    Bytes original = Replay(Plugin(), {CommentOf(Plugin(), "read-only"), SummaryOf(Plugin())});
    std::string path = Write(ReplayName(), original);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    std::string shown;
    DialogRun run = Edit(path, [&](LiveDialog& dialog) {
        shown = dialog.Text(kEditBox);
        dialog.SetText(kEditBox, "cannot be written");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(run.appeared);
    EXPECT_FALSE(run.outlived);
    EXPECT_EQ(run.code, kCancelled);
    EXPECT_EQ(shown, "read-only");
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_EQ(FilesBesideThePlugin(), std::vector<std::string>{ReplayName()});
}

TEST_P(CommentEditorTest, AFileThatIsNotAReplayOfThisGameOpensEmptyAndOkGivesCancelled) {
    PluginCase otherGame = Plugin();
    otherGame.magic = Plugin().magic == "vrsk" ? "dnmr" : "vrsk";
    struct Case {
        std::string name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {Plugin().name + "_02.rep", Rewritten(Plugin(), "wrong extension")},
        {Plugin().name + "_03.rpy", Rewritten(otherGame, "another game")},
        {Plugin().name + "_04.rpy", Bytes{'a', 'b'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write(c.name, c.bytes);
        std::string shown = "?";
        DialogRun run = Edit(path, [&](LiveDialog& dialog) {
            shown = dialog.Text(kEditBox);
            dialog.SetText(kEditBox, "typed");
            dialog.Click(IDOK);
        });
        EXPECT_TRUE(run.appeared);
        EXPECT_EQ(run.code, kCancelled);
        EXPECT_EQ(shown, "");
        EXPECT_EQ(ReadFile(path), c.bytes);
    }
    // A replay that cannot be read is not shown as an empty box that OK would save.
    std::string missing = folder_.File(Plugin().name + "_05.rpy");
    DialogRun run = Edit(missing, [&](LiveDialog& dialog) { dialog.Click(IDOK); });
    EXPECT_FALSE(run.appeared);
    EXPECT_EQ(run.code, kCannotRead);
    EXPECT_FALSE(fs::exists(missing));
}

TEST_P(CommentEditorTest, TheBoxHoldsTheCommentExactlyWhateverItsLineEndsAndLength) {
    const std::vector<std::string> comments = {
        "lone\nline\nfeeds",
        std::string(40000, 'x') + "\r\n" + std::string(30000, 'y'),
    };
    for (const std::string& comment : comments) {
        SCOPED_TRACE(comment.substr(0, 20));
        std::string path = Write(ReplayName(), Rewritten(Plugin(), comment));
        std::string shown;
        DialogRun run = Edit(path, [&](LiveDialog& dialog) {
            shown = dialog.Text(kEditBox);
            dialog.Click(IDOK);
        });
        EXPECT_EQ(run.code, kDone);
        EXPECT_EQ(shown.size(), comment.size());
        EXPECT_TRUE(shown == comment);
        EXPECT_EQ(ReadFile(path), Rewritten(Plugin(), comment));
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, CommentEditorTest, ::testing::ValuesIn(UserBlockPlugins()), ParamName);

}  // namespace
}  // namespace pellan::dialog_test
