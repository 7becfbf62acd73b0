// The terminal view of the Linux dialogs, driven on a pseudo-terminal as a user drives it: a
// small dialog of the tests' own (test_dialog.rc) for the operations the record editors use
// (drop-down lists, a Yes/No warning, a text limit, OK kept disabled), and the plug-ins' own
// comment editor and configuration dialogs through their exports, with the replay and the
// settings file checked afterwards.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/plugin_library.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/dialog_view.h"
#include "tests/support/plugin_facts.h"
#include "tests/support/test_support.h"
#include "tests/terminal/plugin_fixture.h"
#include "tests/terminal/pty_session.h"
#include "tools/replay_builder.h"

namespace fs = std::filesystem;

namespace pellan::testing {
namespace {

// A character without a Shift-JIS form (U+1F600), as bytes: g++ refuses it in any literal
// while the execution character set is code page 932.
const std::string kNoShiftJis = "\xF0\x9F\x98\x80";

constexpr std::int32_t kOk = 0, kCancel = 6, kFailed = -1;

// ---------------------------------------------------------------------------------------------
// A record-editor-like dialog of the tests' own

// The template is test_dialog.rc, turned into a table by tools/rc_dialogs and registered when
// this program starts, as a plug-in's tables are when it is loaded.
constexpr int kTestTemplate = 4242, kChoice = 1004, kName = 1002, kConvert = 1003;

// OK is enabled while the chosen item has a text and the name is plain ASCII; checking the
// box asks first and is undone on No. OK prints what it was given.
class RecordLikeLogic final : public DialogLogic {
public:
    void OnInit(DialogView& view) override {
        view.ClearComboItems(kChoice);
        for (const char* item : {"alpha", "", "gamma"}) view.AddComboItem(kChoice, item);
        view.SelectComboItem(kChoice, 1);
        view.LimitText(kName, 8);
        view.SetItemText(kName, "NAME");
        Refresh(view);
    }
    bool OnCommand(DialogView& view, int item, int notification) override {
        if (item == kChoice || (item == kName && notification == kEditChanged)) Refresh(view);
        if (item == kConvert && view.IsChecked(kConvert) && !view.AskYesNo("本当にいいですか？", "変更"))
            view.SetChecked(kConvert, false);
        if (item == kOkCommand) {
            std::printf("\nRESULT item=%d text=%s convert=%d\n", view.ComboSelection(kChoice), view.ItemText(kName).text.c_str(),
                        int(view.IsChecked(kConvert)));
            std::fflush(stdout);
            view.End(kOk);
        }
        if (item == kCancelCommand) view.End(kCancel);
        return true;
    }
    void OnClose(DialogView& view) override { view.End(kCancel); }
    std::int32_t FailureCode(DialogStage stage) const override { return stage == DialogStage::Opening ? 2 : 3; }

private:
    static void Refresh(DialogView& view) {
        bool ascii = true;
        for (char c : view.ItemText(kName).text) ascii &= static_cast<unsigned char>(c) < 0x80;
        view.EnableItem(kOkCommand, ascii && !view.ComboItemText(kChoice, view.ComboSelection(kChoice)).empty());
    }
};

int RunTestDialog() {
    RecordLikeLogic logic;
    return dialogs::RunModalDialog(nullptr, kTestTemplate, nullptr, logic);
}

TEST(TerminalView, DropDownListsTextLimitYesNoAndADisabledOk) {
    ::unsetenv("PELLAN_DIALOG_FD");
    PtySession session(RunTestDialog);
    ASSERT_TRUE(session.WaitFor(U8(u8"== リプレイ情報の編集 ==")));
    ASSERT_TRUE(session.WaitFor(U8(u8"1) 対戦ステージ: (empty)")));
    ASSERT_TRUE(session.WaitFor(U8(u8"プレイヤー名\n  2) \"NAME\"")));
    ASSERT_TRUE(session.WaitFor(U8(u8"3) [ ] 変換する")));
    ASSERT_TRUE(session.WaitFor("o) OK (disabled)"));
    session.Type("o");
    ASSERT_TRUE(session.WaitFor("OK is disabled"));

    session.Type("1");
    ASSERT_TRUE(session.WaitFor("3) gamma"));
    session.Type("3");
    ASSERT_TRUE(session.WaitFor(U8(u8"1) 対戦ステージ: gamma")));
    ASSERT_TRUE(session.WaitFor("o) OK   c)"));

    // A character without a Shift-JIS form is refused and named; a double-byte one is taken
    // and the logic disables OK; a text over the limit is cut.
    session.Type("2");
    session.Type("A" + kNoShiftJis);
    ASSERT_TRUE(session.WaitFor("\"" + kNoShiftJis + "\" (U+1F600) cannot be written in Shift-JIS"));
    session.Type("2");
    session.Type(U8(u8"名前"));
    ASSERT_TRUE(session.WaitFor(U8(u8"2) \"名前\"")));
    ASSERT_TRUE(session.WaitFor("o) OK (disabled)"));
    session.Type("2");
    session.Type("ABCDEFGHIJ");
    ASSERT_TRUE(session.WaitFor("Cut to 8 bytes"));
    ASSERT_TRUE(session.WaitFor("2) \"ABCDEFGH\""));

    // The warning's default is No; only y checks the box.
    session.Type("3");
    session.Type("y");
    ASSERT_TRUE(session.WaitFor(U8(u8"変更: 本当にいいですか？ [y/N]")));
    session.Type("");
    ASSERT_TRUE(session.WaitFor(U8(u8"3) [ ] 変換する")));
    session.Type("3");
    session.Type("y");
    ASSERT_TRUE(session.WaitFor("[y/N]"));
    session.Type("yes");
    ASSERT_TRUE(session.WaitFor(U8(u8"3) [x] 変換する")));

    session.Type("o");
    ASSERT_TRUE(session.WaitFor("RESULT item=2 text=ABCDEFGH convert=1"));
    EXPECT_EQ(session.Finish(), kOk) << session.Output();
}

// Where the answers come from decides whether the dialog runs at all; nothing ever waits for
// an answer that cannot come.
TEST(TerminalView, AnswersComeFromTheTerminalOrANamedDescriptorOnly) {
    struct Case {
        const char* name;
        bool terminal;            // standard input is the pty (else /dev/null)
        const char* variable;     // PELLAN_DIALOG_FD; "pipe": a pipe holding answers
        const char* answers;      // written into the pipe, which is then closed
        int expected;
    };
    const Case cases[] = {
        {"no terminal, nothing named", false, nullptr, nullptr, kFailed},
        {"terminal, but dialogs switched off", true, "none", nullptr, kFailed},
        {"a descriptor that is not open", true, "99", nullptr, kFailed},
        {"answers in a pipe, no terminal", false, "pipe", "1\n3\no\n", kOk},
        {"the pipe ends before OK: cancelled", false, "pipe", "1\n3\n", kCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtySession session([&c] {
            if (!c.terminal) ::dup2(::open("/dev/null", O_RDONLY), 0);
            ::unsetenv("PELLAN_DIALOG_FD");
            if (c.variable && std::string(c.variable) == "pipe") {
                int ends[2];
                if (::pipe(ends) != 0) return 100;
                (void)!::write(ends[1], c.answers, std::strlen(c.answers));
                ::close(ends[1]);
                ::setenv("PELLAN_DIALOG_FD", std::to_string(ends[0]).c_str(), 1);
            } else if (c.variable) {
                ::setenv("PELLAN_DIALOG_FD", c.variable, 1);
            }
            return RunTestDialog() & 0xFF;
        });
        EXPECT_EQ(session.Finish(), c.expected & 0xFF) << session.Output();
    }
}

TEST(TerminalView, EndOfInputAndAClosedTerminalCancel) {
    PtySession ended(RunTestDialog);
    ASSERT_TRUE(ended.WaitFor("o for OK"));
    ended.SendEndOfInput();
    ASSERT_TRUE(ended.WaitFor("End of input: cancelled."));
    EXPECT_EQ(ended.Finish(), kCancel);

    // The hang-up ends the process (SIGHUP) or, where it is ignored, the read fails and the
    // dialog is cancelled; OK is never pressed either way.
    PtySession closed([] {
        ::signal(SIGHUP, SIG_IGN);
        return RunTestDialog();
    });
    ASSERT_TRUE(closed.WaitFor("o for OK"));
    closed.Hangup();
    EXPECT_EQ(closed.Finish(), kCancel);
}

// ---------------------------------------------------------------------------------------------
// The plug-ins' own dialogs

// What the plug-in's folder holds besides the plug-in when its dialog opens.
enum class Beside {
    Nothing,
    LargeVersionFile,   // a SkarnVersion.txt larger than any real one (sparse)
    FolderForSettings,  // a folder named pellan_tvp.ini: the settings cannot be written
};

TEST(TerminalPlugins, ConfigurationDialogsStoreWhatWasChosen) {
    struct Case {
        const char* plugin;
        std::vector<std::string> shown;  // UTF-8
        std::vector<std::string> typed;
        int expected;
        std::string settings;  // the file afterwards; empty: not written
        Beside beside = Beside::Nothing;
    };
    const Case cases[] = {
        {"mossel",
         {U8(u8"== 設定 =="), U8(u8"キャラ名の表記方法\n  1) (*) アルファベット"), U8(u8"コメントの表記方法\n  4) (*) 全て表示")},
         {"2", "6", "o"},
         kOk,
         "[mossel.tvp]\nNameBlt=1\nCommentBlt=2\n"},
        {"sundrel", {U8(u8"1) (*) アルファベット"), U8(u8"2) ( ) 日本語")}, {"2", "o"}, kOk, "[sundrel.tvp]\nNameBlt=1\n"},
        {"Skarn", {U8(u8"1) [ ] 0バイトのリプレイファイルは自動的に削除する")}, {"1", "y", "o"}, kOk, "[Skarn.tvp]\nZeroDelete=1\n"},
        {"varesk", {U8(u8"3) ( ) 全て表示するが改行部分は「/」で置換")}, {"3", "c"}, kCancel, ""},
        // A version file that cannot be read leaves the settings file in use.
        {"Skarn", {U8(u8"1) [ ] 0バイトのリプレイファイルは自動的に削除する")}, {"1", "y", "o"}, kOk,
         "[Skarn.tvp]\nZeroDelete=1\n", Beside::LargeVersionFile},
        // OK over settings that cannot be written is not saved.
        {"varesk", {U8(u8"3) ( ) 全て表示するが改行部分は「/」で置換")}, {"3", "o"}, kCancel, "",
         Beside::FolderForSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin);
        TempDir folder;
        std::string plugin = CopyPlugin(folder, c.plugin);
        fs::path ini = folder.Path() / "pellan_tvp.ini";
        if (c.beside == Beside::LargeVersionFile)
            fs::resize_file(folder.WriteText("SkarnVersion.txt", "2005/03/01:Ver1.03\n"), 3'000'000'000ull);
        if (c.beside == Beside::FolderForSettings) fs::create_directory(ini);
        PtySession session([&] { return OpenConfig(plugin); });
        for (const std::string& text : c.shown) ASSERT_TRUE(session.WaitFor(text)) << session.Output();
        for (const std::string& line : c.typed) {
            ASSERT_TRUE(session.WaitFor(": ")) << session.Output();
            session.Type(line);
        }
        EXPECT_EQ(session.Finish(), c.expected) << session.Output();
        if (c.beside == Beside::FolderForSettings) {
            EXPECT_TRUE(fs::is_directory(ini));
            EXPECT_TRUE(fs::is_empty(ini));
        } else if (c.settings.empty()) {
            EXPECT_FALSE(fs::exists(ini));
        } else {
            std::string text = ReadText(ini.string());
            std::erase(text, '\r');
            EXPECT_EQ(text, c.settings);
        }
    }
}

TEST(TerminalPlugins, AClosedTerminalLeavesTheSettingsAlone) {
    TempDir folder;
    std::string plugin = CopyPlugin(folder, "varesk");
    PtySession session([&] { return OpenConfig(plugin); });
    ASSERT_TRUE(session.WaitFor("o for OK"));
    session.Type("2");
    ASSERT_TRUE(session.WaitFor("o for OK"));
    session.Hangup();
    int status = session.Finish();
    EXPECT_TRUE(status == kCancel || status == 128 + SIGHUP) << status;
    EXPECT_FALSE(fs::exists(folder.Path() / "pellan_tvp.ini"));
}

// The comment editor with a scripted editor: the script is the whole user session.
struct EditorCase {
    const char* name;
    std::string script;  // sh, UTF-8; $1 is the comment file, $REPLAY the replay
    int expected;
    std::string comment;  // the replay's comment afterwards (Shift-JIS); the replay unchanged when empty
    std::string message;  // UTF-8, on the terminal
    std::string kept = {};  // the bytes of the refused text kept for the user; empty: nothing is kept
};

std::string ShiftJis(const char* literal) { return literal; }  // the literals of this file are Shift-JIS

TEST(TerminalPlugins, CommentEditorWithTheUsersEditor) {
    const PluginCase& varesk = PluginNamed("varesk");
    const EditorCase cases[] = {
        {"saved: LF becomes CR LF, the added last line end goes again",
         U8(u8"printf '%s\\n%s\\n' \"$(head -n1 \"$1\")\" '二行目' > \"$1\""), kOk, ShiftJis("古いコメント\r\n二行目"), ""},
        {"quit without saving",
         U8(u8"true"), kCancel, "", "not changed: cancelled"},
        {"editor fails",
         U8(u8"echo x >> \"$1\"; exit 3"), kCancel, "", "exited with status 3"},
        {"not UTF-8",
         U8(u8"printf 'ab\\377' > \"$1\""), kCancel, "", "not valid UTF-8 (byte 2)", "ab\377"},
        {"no Shift-JIS form",
         U8(u8"printf 'ok \\360\\237\\230\\200' > \"$1\""), kCancel, "", "\"" + kNoShiftJis + "\" (U+1F600) cannot be written",
         "ok " + kNoShiftJis},
        {"replay turned read-only",
         U8(u8"echo new > \"$1\"; chmod a-w \"$REPLAY\""), kCancel, "", "Not saved"},
        {"replay removed",
         U8(u8"echo new > \"$1\"; rm \"$REPLAY\""), kCancel, "", "Not saved"},
    };
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        std::string plugin = CopyPlugin(folder, "varesk");
        samples::ReplayLayout layout = samples::ReplayOf(varesk.magic, "body", {samples::Summary("Name Test\r\n"), samples::Comment(ShiftJis("古いコメント"))});
        samples::Bytes original = samples::BuildReplay(layout);
        std::string replay = folder.Write("varesk_01.rpy", original);
        std::string editor = folder.WriteText("editor.sh", c.script);
        // The editor's file, and a refused text kept for the user, go to the user's temporary
        // folder: here one inside the test's folder.
        const fs::path temporary = folder.Path() / "tmp";
        fs::create_directory(temporary);
        PtySession session([&] {
            ::setenv("VISUAL", ("sh " + editor).c_str(), 1);
            ::setenv("REPLAY", replay.c_str(), 1);
            ::setenv("TMPDIR", temporary.c_str(), 1);
            return OpenEditor(plugin, replay);
        });
        EXPECT_EQ(session.Finish(), c.expected) << session.Output();
        if (!c.message.empty()) {
            EXPECT_NE(session.Output().find(c.message), std::string::npos) << session.Output();
        }
        std::vector<fs::path> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(temporary)) left.push_back(entry.path());
        if (c.kept.empty()) {
            EXPECT_TRUE(left.empty()) << left.front();
        } else {
            ASSERT_EQ(left.size(), 1u);
            const std::string name = left.front().filename().string();
            EXPECT_EQ(name.rfind("pellan-comment-", 0), 0u) << name;
            EXPECT_EQ(name.substr(name.size() - 4), ".txt") << name;
            EXPECT_EQ(ReadText(left.front().string()), c.kept);
            EXPECT_NE(session.Output().find("Your text is kept in " + left.front().string() + "."), std::string::npos)
                << session.Output();
        }
        if (std::string(c.name) == "replay removed") {
            EXPECT_FALSE(fs::exists(replay));
            continue;
        }
        if (c.comment.empty()) {
            EXPECT_EQ(ReadFile(replay), original);
            continue;
        }
        host::PluginLibrary library(plugin);
        char* text = nullptr;
        ASSERT_EQ(library.GetFileInfoText2(replay.c_str(), 0, &text), 0);
        host::HostBuffer owned(text);
        EXPECT_EQ(std::string(text), c.comment);
        // Nothing of the editor's file is left behind.
        EXPECT_EQ(session.Output().find("kept in"), std::string::npos);
    }
}

#ifdef PELLAN_TVPHOST
// tvphost prints each end code's meaning and exits with what the dialogs came to.
TEST(TerminalPlugins, TvphostExitsWithTheDialogsOutcome) {
    const PluginCase& varesk = PluginNamed("varesk");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string editor;  // $VISUAL
        const char* typed;   // null: standard input is /dev/null
        int expected;
        const char* printed;
    };
    const Case cases[] = {
        {"settings saved", {"--settings", "varesk"}, "true", "o", 0, "varesk.tvp: ConfigDialog: 0 saved"},
        {"settings cancelled", {"--settings", "VARESK.tvp"}, "true", "c", 1, "ConfigDialog: 6 cancelled"},
        {"comment saved", {"--edit", "REPLAY"}, "sed -i s/x/y/", "", 0, "EditDialog REPLAY: 0 saved"},
        {"comment unchanged", {"--edit", "REPLAY"}, "true", "", 1, "EditDialog REPLAY: 6 cancelled"},
        {"no terminal", {"--settings", "varesk"}, "true", nullptr, 4, "ConfigDialog: -1 no dialog"},
        {"no such plug-in", {"--settings", "nosuch"}, "true", nullptr, 4, "no plug-in named nosuch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        CopyPlugin(folder, "varesk");
        std::string replay = folder.Write("varesk_01.rpy", samples::BuildReplay(samples::ReplayOf(
                                                               varesk.magic, "body", {samples::Summary("Name x\r\n"), samples::Comment("x")})));
        std::vector<std::string> arguments = {PELLAN_TVPHOST, "--plugins", folder.path()};
        for (const std::string& argument : c.arguments) arguments.push_back(argument == "REPLAY" ? replay : argument);
        PtySession session([&] {
            if (!c.typed) ::dup2(::open("/dev/null", O_RDONLY), 0);
            ::setenv("VISUAL", c.editor.c_str(), 1);
            ::setenv("TMPDIR", folder.path().c_str(), 1);  // the editor's file
            std::vector<char*> argv;
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            return 127;
        });
        if (c.typed && *c.typed) {
            ASSERT_TRUE(session.WaitFor("o for OK"));
            session.Type(c.typed);
        }
        EXPECT_EQ(session.Finish(), c.expected) << session.Output();
        std::string printed = c.printed;
        if (auto at = printed.find("REPLAY"); at != std::string::npos) printed.replace(at, 6, replay);
        EXPECT_NE(session.Output().find(printed), std::string::npos) << session.Output();
    }
}
#endif

}  // namespace
}  // namespace pellan::testing
