// The record editors of Skarn and sundrel on a pseudo-terminal: the real plug-in's EditDialog
// drawn by the terminal view, answered line by line as a user answers it, then the end code
// and the replay's bytes. The byte expectations are those of the wine64 dialog tests.
#include <sys/stat.h>

#include <fcntl.h>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/plugin_facts.h"
#include "tests/support/test_support.h"
#include "tests/support/vortalis_image.h"
#include "tests/terminal/plugin_fixture.h"
#include "tests/terminal/pty_session.h"
#include "tools/mistgale_replay_builder.h"

namespace pellan::testing {
namespace {

using samples::Bytes;

// End codes that the editor process returns through the session: 0 after OK, 2 when it refuses a
// replay without showing the prompt, and 6 after Cancel or after the end of input.
constexpr int kOk = 0, kCannotRead = 2, kCancel = 6;

// One exchange with the dialog: wait until text has been shown, then type a line, end the
// input or only go on waiting. An empty wait types at once.
struct Step {
    // With typed left empty the step types nothing, so a step can just wait for text. When ends is
    // true, the end of input is sent and any typed line is ignored. meanwhile runs after the text
    // appears and before anything is sent.
    Step(std::string shownText, std::optional<std::string> typedLine = std::nullopt, bool ends = false,
         std::function<void()> meanwhile = {})
        : shown(std::move(shownText)), typed(std::move(typedLine)), endOfInput(ends), before(std::move(meanwhile)) {}
    std::string shown;  // UTF-8
    std::optional<std::string> typed;
    bool endOfInput;
    std::function<void()> before;  // what another program does once the text is shown
};

// code stays -1 only if Finish is never reached; RunEditor always overwrites it.
struct SessionResult {
    int code = -1;
    std::string output;
};

// Starts the copied plug-in's editor on a pseudo-terminal and plays the steps in order. If text is
// not shown, the test fails with the output so far and no further steps are sent. The session is
// still finished, so the end code and output are always collected.
SessionResult RunEditor(const std::string& plugin, const std::string& replay, const std::vector<Step>& steps) {
    PtySession session([&] { return OpenEditor(plugin, replay); });
    for (const Step& step : steps) {
        // An empty shown text skips the wait and acts at once.
        if (!step.shown.empty() && !session.WaitFor(step.shown)) {
            ADD_FAILURE() << "not shown: " << step.shown << "\n" << session.Output();
            break;
        }
        // Runs before the typing, so another program's change lands before the editor reads the
        // answer.
        if (step.before) step.before();
        if (step.endOfInput)
            session.SendEndOfInput();
        else if (step.typed)
            session.Type(*step.typed);
    }
    SessionResult result;
    result.code = session.Finish();
    result.output = session.Output();
    return result;
}

// Lists the offsets where both buffers have a byte and the bytes differ. Bytes past the shorter
// length are not compared, so callers check the sizes first. Example: {1,2,3} against {1,9,3,4}
// gives {1}.
std::vector<std::size_t> ChangedBytes(const Bytes& a, const Bytes& b) {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) changed.push_back(i);
    return changed;
}

// Both editors show this prompt; kItemPrompt is only the start of the item question, so a wait
// matches it whatever follows.
const std::string kPrompt = "Number to change, o for OK, c for Cancel: ";
const std::string kItemPrompt = "Number of the item";

// ---------------------------------------------------------------------------------------------
// Skarn: 1) 1P colour, 2) 2P colour, 3) stage

TEST(TerminalVersusEditors, SkarnChangesOnlyTheColourAndStageBytes) {
    // The image below stores 1P colour 0 and 2P colour 5, listed as 1P and 6P, so a colour value n
    // shows as n+1. The stage line is waited for only up to its label.
    const std::vector<Step> opened = {
        {U8(u8"== リプレイ情報の編集 ==")},
        {U8(u8"1) 1Pカラー: 1P\n2) 2Pカラー: 6P\n3) 対戦ステージ: ")},
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;  // after the dialog has opened
        int expected;
        // The exact set of offsets expected to differ after the run.
        std::vector<std::size_t> changed;  // empty: every byte kept
    };
    // In the OK case, item 2 of the colour list is written as 1 at offset 10 and item 4 of the
    // stage list as 3 at offset 6, so item n is stored as n-1. Waiting for "23) " ensures the
    // stage list is drawn before an item is chosen.
    const Case cases[] = {
        {"2P colour to 2P, stage 22 to 3, OK",
         {{kPrompt, "2"}, {kItemPrompt, "2"}, {U8(u8"2) 2Pカラー: 2P")}, {kPrompt, "3"}, {"23) "}, {kItemPrompt, "4"},
          {kPrompt, "o"}},
         kOk,
         {6, 10}},
        {"changes, then Cancel", {{kPrompt, "3"}, {kItemPrompt, "1"}, {kPrompt, "c"}}, kCancel, {}},
        {"changes, then the end of input", {{kPrompt, "1"}, {kItemPrompt, "3"}, {kPrompt, std::nullopt, true}}, kCancel, {}},
    };
    // Each case gets its own folder, plugin copy and fresh replay, so one case's write cannot
    // affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        std::string plugin = CopyPlugin(folder, "Skarn");
        Bytes original = VortalisImage({.stage = 22, .p1Colour = 0, .p2Colour = 5});
        std::string replay = folder.Write("match.rep", original);
        // The cases' steps are appended after the waits for the opened dialog.
        std::vector<Step> steps = opened;
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        SessionResult result = RunEditor(plugin, replay, steps);
        EXPECT_EQ(result.code, c.expected) << result.output;
        Bytes written = ReadFile(replay);
        // Asserted first because ChangedBytes ignores any bytes past the shorter buffer.
        ASSERT_EQ(written.size(), original.size());
        EXPECT_EQ(ChangedBytes(original, written), c.changed);
        if (c.expected == kOk) {
            EXPECT_EQ(written[6], 3);
            EXPECT_EQ(written[10], 1);
        }
    }
}

// The replay is refused for a .rpy name, for marker 103 and for an 11-byte file, all without
// asking. With no steps, RunEditor just waits for the process to end.
TEST(TerminalVersusEditors, SkarnGives2ForAForeignFileWithoutAsking) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"match.rpy", VortalisImage({})},
        {"marker.rep", VortalisImage({.marker = 103})},
        {"short.rep", Bytes(11, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        std::string plugin = CopyPlugin(folder, "Skarn");
        std::string replay = folder.Write(c.name, c.bytes);
        SessionResult result = RunEditor(plugin, replay, {});
        EXPECT_EQ(result.code, kCannotRead) << result.output;
        // The prompt never appearing shows that the editor refused before drawing the dialog.
        EXPECT_EQ(result.output.find(kPrompt), std::string::npos) << result.output;
        EXPECT_EQ(ReadFile(replay), c.bytes);
    }
}

// ---------------------------------------------------------------------------------------------
// sundrel: 1) the name, 2) to 11) the stage lists, 12) the conversion

// records stage records with the stages 1, 2, 3 ... and the name "Ab".
samples::MistgaleLayout Mistgale(std::uint8_t difficulty, std::size_t records, bool oldFormat = false) {
    return samples::MistgaleWithStages(difficulty, records, oldFormat);
}

// Label of item 12. It is shown disabled for a new-format replay and as [ ] or [x] for an
// old-format one.
const std::string kConvertLabel = U8(u8"C67体験版～Ver1.10のリプレイをVer1.11で見れるように変換する");

// The replay has 3 stage records, so STAGE 4 is listed disabled with nothing chosen. "MistgaleX"
// is 9 bytes and is cut to 8, giving "Mistgale". Item 3 is the second stage list, and choosing its
// item 5 writes 4 into the second record.
TEST(TerminalVersusEditors, SundrelSavesTheNameAndAStage) {
    TempDir folder;
    std::string plugin = CopyPlugin(folder, "sundrel");
    Bytes original = samples::BuildMistgaleReplay(Mistgale(5, 3));
    std::string replay = folder.Write("replay001.rep", original);
    SessionResult result = RunEditor(plugin, replay,
                                     {{U8(u8"プレイヤー名（半角8文字以内）\n  1) \"Ab\"")},
                                      {U8(u8"対戦ステージ\n  2) STAGE 1: ")},
                                      {"5) STAGE 4: (nothing chosen)  (disabled)"},
                                      {"12) [ ] " + kConvertLabel + "  (disabled)"},
                                      {"o) OK   c) Cancel"},
                                      {kPrompt, "1"},
                                      {"type the new text: ", "MistgaleX"},
                                      {"Cut to 8 bytes"},
                                      {"1) \"Mistgale\""},
                                      {kPrompt, "3"},
                                      {kItemPrompt, "5"},
                                      {kPrompt, "o"}});
    EXPECT_EQ(result.code, kOk) << result.output;
    Bytes written = ReadFile(replay);
    ASSERT_EQ(written.size(), original.size());
    // The name "Mistgale" (no end byte) and the stage of record 1 (records at 60, 80 and 101).
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 8), (Bytes{12, 34, 44, 45, 32, 26, 37, 30}));
    // Only the 8 name bytes and one stage byte may differ; byte 8 after the name is kept.
    EXPECT_EQ(ChangedBytes(original, written), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 86}));
    EXPECT_EQ(written[86], 4);
}

// A name the replay cannot hold keeps OK disabled; pressing it says so, and Cancel keeps the file.
TEST(TerminalVersusEditors, SundrelRefusesOkForANameOutsideTheAlphabet) {
    // One name in Japanese letters and one ASCII name with an apostrophe; neither fits the
    // replay's alphabet.
    for (const std::string& name : {U8(u8"名前"), std::string("A'")}) {
        SCOPED_TRACE(name);
        TempDir folder;
        std::string plugin = CopyPlugin(folder, "sundrel");
        Bytes original = samples::BuildMistgaleReplay(Mistgale(5, 3));
        std::string replay = folder.Write("replay001.rep", original);
        SessionResult result = RunEditor(plugin, replay,
                                         {{kPrompt, "1"},
                                          {U8(u8"\"プレイヤー名（半角8文字以内）\" is now \"Ab\"; type the new text: "), name},
                                          {"o) OK (disabled)"},
                                          {kPrompt, "o"},
                                          {"OK is disabled: the dialog does not accept the entries"},
                                          {kPrompt, "c"}});
        EXPECT_EQ(result.code, kCancel) << result.output;
        EXPECT_EQ(ReadFile(replay), original);
    }
}

// Uses an old-format replay with 9 records. Choosing disabled item 9 only prints a message. The
// first conversion answers y and then an empty line, which takes the default No and leaves [ ].
// Only the second y to the question ticks [x].
TEST(TerminalVersusEditors, SundrelConvertsOnlyAfterYes) {
    TempDir folder;
    std::string plugin = CopyPlugin(folder, "sundrel");
    Bytes original = samples::BuildMistgaleReplay(Mistgale(6, 9, true));
    std::string replay = folder.Write("replay001.rep", original);
    const std::string question = U8(u8"リプレイフォーマットの変更: 本当にいいですか？ [y/N] ");
    SessionResult result = RunEditor(plugin, replay,
                                     {{"8) STAGE 7: "},
                                      {"9) STAGE 8: (nothing chosen)  (disabled)"},
                                      {kPrompt, "9"},
                                      {"\"STAGE 8\" is disabled and cannot be changed now."},
                                      {kPrompt, "12"},
                                      {"[y/n] (now no, empty keeps it): ", "y"},
                                      {question, std::string()},  // the default: No
                                      {"12) [ ] " + kConvertLabel + "\n"},
                                      {kPrompt, "12"},
                                      {"[y/n] (now no, empty keeps it): ", "y"},
                                      {question, "y"},
                                      {"12) [x] " + kConvertLabel + "\n"},
                                      {kPrompt, "o"}});
    EXPECT_EQ(result.code, kOk) << result.output;
    Bytes written = ReadFile(replay);
    // The conversion inserts 12 zero bytes at offset 48 and shifts the old bytes from 48 to 60, so
    // the file grows by exactly 12.
    ASSERT_EQ(written.size(), original.size() + 12);
    EXPECT_EQ(Bytes(written.begin() + 48, written.begin() + 60), Bytes(12, 0));
    EXPECT_EQ(written[14], 7);
    EXPECT_TRUE(std::equal(original.begin() + 48, original.end(), written.begin() + 60));
}

// The name change and the ticked conversion are both dropped: the end code is Cancel and the file
// is byte for byte the original.
TEST(TerminalVersusEditors, SundrelEndOfInputCancelsEveryChange) {
    TempDir folder;
    std::string plugin = CopyPlugin(folder, "sundrel");
    Bytes original = samples::BuildMistgaleReplay(Mistgale(6, 9, true));
    std::string replay = folder.Write("replay001.rep", original);
    SessionResult result = RunEditor(plugin, replay,
                                     {{kPrompt, "1"},
                                      {"type the new text: ", "Other"},
                                      {kPrompt, "12"},
                                      {"[y/n]", "y"},
                                      {"[y/N]", "y"},
                                      {"12) [x]"},
                                      {kPrompt, std::nullopt, true},
                                      {"End of input: cancelled."}});
    EXPECT_EQ(result.code, kCancel) << result.output;
    EXPECT_EQ(ReadFile(replay), original);
}

// The content is a valid replay; only the .rpy name makes the editor answer 2 and leave the file
// as it was.
TEST(TerminalVersusEditors, SundrelGives2ForAForeignFile) {
    TempDir folder;
    std::string plugin = CopyPlugin(folder, "sundrel");
    Bytes replay = samples::BuildMistgaleReplay(Mistgale(5, 3));
    std::string foreign = folder.Write("replay002.rpy", replay);
    SessionResult result = RunEditor(plugin, foreign, {});
    EXPECT_EQ(result.code, kCannotRead) << result.output;
    EXPECT_EQ(ReadFile(foreign), replay);
}

// ---------------------------------------------------------------------------------------------
// Both editors: a save keeps the replay's last-write time, and so its version; a replay that
// another program put under the name while the editor was open is left as it stands.

constexpr int kNotSaved = 3;
// 2005-01-31 12:00:00.123456789 UTC: the version file below names Ver1.02 for that day.
constexpr struct timespec kPlayed = {1107172800, 123456789};

// Data for the tests that run both editors the same way. keys are an item number and then the
// entry to choose in it.
struct EditorSave {
    const char* plugin;
    const char* replayName;
    Bytes replay;
    Bytes other;                    // another replay of the game
    std::vector<std::string> keys;  // typed before OK: they change something
};

// Skarn changes its stage (item 3, entry 4); sundrel changes its second stage list (item 3, entry
// 5) on an old-format replay.
std::vector<EditorSave> EditorSaves() {
    return {
        {"Skarn", "match.rep", VortalisImage({.stage = 22, .p1Colour = 0, .p2Colour = 5}),
         VortalisImage({.stage = 3, .p1Colour = 1, .p2Colour = 2}), {"3", "4"}},
        {"sundrel", "replay001.rep", samples::BuildMistgaleReplay(Mistgale(5, 3, true)),
         samples::BuildMistgaleReplay(Mistgale(0, 1)), {"3", "5"}},
    };
}

// beforeOk runs once the prompt is shown again and before "o" is typed, that is while the dialog
// is still open.
std::vector<Step> SaveSteps(const EditorSave& save, std::function<void()> beforeOk = {}) {
    return {{kPrompt, save.keys[0]}, {kItemPrompt, save.keys[1]}, {kPrompt, "o", false, std::move(beforeOk)}};
}

// Loads the plugin and asks GetFileInfoList for the replay's row, then reads the NUL-ended text of
// the version column. Columns lie 512 bytes apart, so slot 2 starts at offset 1024. Failures
// return marker text, so a mismatch shows which lookup failed.
std::string VersionColumn(const std::string& plugin, const char* name, const std::string& replay) {
    host::PluginLibrary library(plugin);
    char* row = nullptr;
    if (library.GetFileInfoList(replay.c_str(), 0, &row) != 0 || row == nullptr) return "<no row>";
    // The row is held by HostBuffer until the function returns.
    host::HostBuffer owned(row);
    const int slot = PluginNamed(name).SlotOf("バージョン");
    return slot < 0 ? "<no column>" : std::string(row + std::size_t(slot) * 512);
}

// The replay's times are set to a known moment for which the version file names Ver1.02. After a
// save that really changes bytes, the seconds, the nanoseconds and the version column must all
// stay the same.
TEST(TerminalVersusEditors, ASaveKeepsTheLastWriteTimeAndSoTheVersion) {
    for (const EditorSave& save : EditorSaves()) {
        SCOPED_TRACE(save.plugin);
        TempDir folder;
        std::string plugin = CopyPlugin(folder, save.plugin);
        // The version file sits beside the plugin copy under the plugin's name, one date:version
        // per line.
        folder.WriteText(std::string(save.plugin) + "Version.txt", "2005/03/01:Ver1.03\n2004/12/30:Ver1.02\n");
        std::string replay = folder.Write(save.replayName, save.replay);
        // The first entry sets the access time and the second the modification time; flag 0
        // follows a symbolic link.
        const struct timespec times[2] = {kPlayed, kPlayed};
        ASSERT_EQ(::utimensat(AT_FDCWD, replay.c_str(), times, 0), 0);
        ASSERT_EQ(VersionColumn(plugin, save.plugin, replay), "Ver1.02");
        SessionResult result = RunEditor(plugin, replay, SaveSteps(save));
        EXPECT_EQ(result.code, kOk) << result.output;
        // The content must differ, so the kept time cannot come from the editor writing nothing.
        EXPECT_NE(ReadFile(replay), save.replay);
        struct stat st {};
        ASSERT_EQ(::stat(replay.c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, kPlayed.tv_sec);
        EXPECT_EQ(st.st_mtim.tv_nsec, kPlayed.tv_nsec);
        EXPECT_EQ(VersionColumn(plugin, save.plugin, replay), "Ver1.02");
    }
}

// Another replay is renamed over the open one just before OK. The editor must answer 3 and report
// the change, keep the other replay's bytes and leave no extra file in the folder.
TEST(TerminalVersusEditors, OkLeavesAReplayRenamedIntoPlaceWhileTheEditorWasOpen) {
    for (const EditorSave& save : EditorSaves()) {
        SCOPED_TRACE(save.plugin);
        TempDir folder;
        std::string plugin = CopyPlugin(folder, save.plugin);
        std::string replay = folder.Write(save.replayName, save.replay);
        std::string incoming = folder.Write("incoming.rep", save.other);
        // A failed ASSERT here only leaves the lambda; the session goes on and the later checks
        // still report.
        auto renameIntoPlace = [&] { ASSERT_EQ(::rename(incoming.c_str(), replay.c_str()), 0); };
        SessionResult result = RunEditor(plugin, replay, SaveSteps(save, renameIntoPlace));
        EXPECT_EQ(result.code, kNotSaved) << result.output;
        EXPECT_NE(result.output.find(U8(u8"別のプログラムによって変更されました")), std::string::npos) << result.output;
        EXPECT_EQ(ReadFile(replay), save.other);
        // Only the plugin copy and the replay may remain: incoming.rep is gone by the rename, and
        // no other file is left behind.
        std::vector<std::string> expected = {std::string(save.plugin) + ".tvp", save.replayName};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folder.Names(), expected);
    }
}

}  // namespace
}  // namespace pellan::testing
