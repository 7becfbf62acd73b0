// sundrel's edit dialog through a fake view over real replay files: which stage lists open in
// use and on which stage, when OK is enabled, the conversion's question, what OK writes and
// returns, and that every failed save leaves the replay as it was (Cancel and the close box:
// versus_editor_leave_test.cpp).
#include "dialogs/mistgale_editor.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contract/host_contract.h"
#include "failed_save_check.h"
#include "fake_dialog_view.h"
#include "file_size_limit.h"
#include "mistgale/mistgale_names.h"
#include "plugins/sundrel/resource.h"
#include "versus_editor_setups.h"
#include "tests/support/test_support.h"
#include "tools/mistgale_replay_builder.h"
#include "util/byte_view.h"
#include "mistgale/mistgale_header.h"

namespace pellan {
namespace {

using samples::BuildMistgaleReplay;
using samples::MistgaleRecordLayout;
using samples::MistgaleLayout;
using testing::FakeDialogView;

// The name box and the old-format conversion check box; the tests drive both through the fake
// view.
constexpr int kNameBox = IDC_SUNDREL_PLAYER_NAME;
constexpr int kConvertBox = IDC_SUNDREL_CONVERT;
// The ten stage lists in dialog order; tests index them from 0, so "list 2" in a step name is
// index 1 in Choose.
constexpr const std::array<int, 10>& kLists = testing::kMistgaleStageLists;
constexpr const MistgaleEditorSetup& kSetup = testing::kMistgaleSetup;
// records stage records with the stages 1, 2, 3 ... and the name "Ab".
MistgaleLayout Replay(std::uint8_t difficulty, std::size_t records, bool oldFormat = false) {
    // oldFormat builds the older layout, whose header is 48 bytes instead of 60, as the header
    // test's HeaderSize check shows.
    return samples::MistgaleWithStages(difficulty, records, oldFormat);
}

// Returns a copy with one record's stage byte replaced; .at throws on a record the layout lacks,
// so a mistyped case fails loudly instead of writing out of range.
MistgaleLayout WithStage(MistgaleLayout layout, std::size_t record, std::uint8_t stage) {
    layout.records.at(record).stage = stage;
    return layout;
}

// The 21 stage names as strings, which is exactly what every list in use must hold, in this order.
std::vector<std::string> StageItems() {
    const auto& stages = MistgaleNames().stageNames;
    return {stages.begin(), stages.end()};
}

// Collects the indexes where two images differ, compared only over the shorter length, so a change
// of size has to be asserted separately, as the conversion case does.
std::vector<std::size_t> ChangedBytes(const testing::Bytes& a, const testing::Bytes& b) {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) changed.push_back(i);
    return changed;
}

// Each test gets a fresh temporary directory; path keeps the file the last Open wrote, so a check
// can read back what the editor saved.
class MistgaleEditorTest : public ::testing::Test {
protected:
    // Writes the bytes under the given name, builds the editor over that path and runs OnInit,
    // which either fills the dialog or ends it at once; later steps act on the returned editor.
    MistgaleEditor Open(const testing::Bytes& bytes, FakeDialogView& view, std::string_view name = "replay001.rep") {
        path = dir.Write(name, bytes);
        MistgaleEditor editor(path, kSetup);
        editor.OnInit(view);
        return editor;
    }
    // Types a character Shift-JIS has no form for, as a Win32 box can hold one (an emoji).
    static void TypeUnstorable(MistgaleEditor& editor, FakeDialogView& view) {
        // The fake view then reports this code point for the name box; the edit-change command is
        // the event on which the editor looks at the name again, and true means it handled the
        // command.
        view.unstorable[kNameBox] = U'\U0001F600';
        EXPECT_TRUE(editor.OnCommand(view, kNameBox, kEditChanged));
    }
    testing::TempDir dir;
    std::string path;
};

// Every list starts out holding "left over" items, so the checks prove that OnInit clears the
// lists it leaves unused and fills the ones in use with exactly the 21 names.
TEST_F(MistgaleEditorTest, OpensWithTheListsInUseOnTheRecordsStages) {
    struct Case {
        const char* what;
        MistgaleLayout layout;
        std::size_t cutTo;             // 0: whole
        std::vector<int> selections;   // one per list in use
        bool oldFormat;
        bool okEnabled;
    };
    // A list's selection equals the record's stage byte: stages 1 to 20 select entries 1 to 20,
    // and stage 21, past the 21-entry table, selects nothing (-1) and disables OK, as an empty
    // entry such as 17 does.
    const std::vector<Case> cases = {
        {"story: no list", Replay(3, 4), 0, {}, false, true},
        {"duel with one stage", Replay(0, 1), 0, {1}, false, true},
        {"new-format arcade, 10 stages", Replay(5, 10), 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, true},
        {"old-format arcade, 9 stages: 7 lists", Replay(6, 9, true), 0, {1, 2, 3, 4, 5, 6, 7}, true, true},
        {"old-format duel", Replay(0, 1, true), 0, {1}, true, true},
        {"stage 20, the last entry", WithStage(Replay(8, 2), 1, 20), 0, {1, 20}, false, true},
        {"stage 17, an empty entry", WithStage(Replay(7, 2), 0, 17), 0, {17, 2}, false, false},
        {"stage 21, past the table", WithStage(Replay(7, 2), 1, 21), 0, {1, -1}, false, false},
        {"record 2 past the end of the file", Replay(5, 3), 60 + 20 + 21 + 6, {1, 2, -1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::Bytes image = BuildMistgaleReplay(c.layout);
        // Cutting at 107 bytes leaves record 2 unreadable, so its list shows no selection while
        // records 0 and 1 still show theirs.
        if (c.cutTo) image.resize(c.cutTo);
        FakeDialogView view;
        for (int list : kLists) view.AddComboItem(list, "left over");
        Open(image, view);
        EXPECT_EQ(view.endCalls, 0);
        EXPECT_EQ(view.ItemText(kNameBox).text, "Ab");
        // The limit of 8 matches the name field, bytes 0 to 7, that the OK cases see rewritten.
        EXPECT_EQ(view.TextLimit(kNameBox), 8u);
        for (std::size_t i = 0; i < kLists.size(); ++i) {
            SCOPED_TRACE("list " + std::to_string(i + 1));
            bool inUse = i < c.selections.size();
            EXPECT_EQ(view.IsEnabled(kLists[i]), inUse);
            EXPECT_EQ(view.ComboItems(kLists[i]), inUse ? StageItems() : std::vector<std::string>{});
            EXPECT_EQ(view.ComboSelection(kLists[i]), inUse ? c.selections[i] : -1);
        }
        // In every case only an old-format replay offers the conversion, and the box starts
        // unchecked.
        EXPECT_EQ(view.IsEnabled(kConvertBox), c.oldFormat);
        EXPECT_FALSE(view.IsChecked(kConvertBox));
        EXPECT_EQ(view.IsEnabled(kOkCommand), c.okEnabled);
        EXPECT_TRUE(view.questions.empty());
    }
    // Pins the table size that the selection numbers above rely on.
    ASSERT_EQ(StageItems().size(), 21u);
}

// A file the editor refuses ends the dialog during OnInit with kCannotRead, and the file must
// still hold exactly the bytes written.
TEST_F(MistgaleEditorTest, AFileItCannotEditEndsTheDialogWith2AtOnce) {
    testing::Bytes replay = BuildMistgaleReplay(Replay(0, 1));
    testing::Bytes month0 = replay;
    // Byte 8 is the month; 0 lies outside the 1 to 12 that CheckMistgaleReplay accepts.
    month0[8] = 0;
    struct Case {
        const char* what;
        std::string name;
        testing::Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"a valid replay, extension rpy", "replay001.rpy", replay},
        {"59 bytes", "short.rep", testing::Bytes(replay.begin(), replay.begin() + 59)},
        {"empty", "empty.rep", {}},
        {"month 0", "month.rep", month0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDialogView view;
        Open(c.bytes, view, c.name);
        EXPECT_EQ(view.endCalls, 1);
        EXPECT_EQ(view.EndCode(), kCannotRead);
        EXPECT_EQ(testing::ReadFile(path), c.bytes);
    }
    // A directory with the replay extension, a path that does not exist and an empty path must
    // also end the dialog with kCannotRead.
    std::filesystem::create_directory(dir.File("folder.rep"));
    for (const std::string& missing : {dir.File("missing.rep"), dir.File("folder.rep"), std::string()}) {
        SCOPED_TRACE(missing);
        FakeDialogView view;
        // Built as a temporary over the given path, since there is no fixture file to open.
        MistgaleEditor(missing, kSetup).OnInit(view);
        EXPECT_EQ(view.EndCode(), kCannotRead);
    }
}

// Every step changes one thing; OK follows the name and each list in use.
TEST_F(MistgaleEditorTest, OkIsEnabledOnlyForANameTheGameCanStoreAndANamedStageInEveryList) {
    // All steps act on one editor in order, so each expectation depends on the steps before it:
    // "entry 20 in list 3" stays disabled only because the bad name from the step before is still
    // typed.
    struct Step {
        const char* what;
        std::function<void(MistgaleEditor&, FakeDialogView&)> change;
        bool okEnabled;
    };
    // An empty name and the eight characters "Zz9 ~^\|" are accepted, while a double-byte
    // character, an apostrophe or an emoji are not; entries 16 to 19 are empty, 15 and 20 are
    // named.
    const std::vector<Step> steps = {
        {"a double-byte character", [](auto& e, auto& v) { TypeName(e, v, "Ab\x82\xA0"); }, false},
        {"deleted again", [](auto& e, auto& v) { TypeName(e, v, "Ab"); }, true},
        {"a character outside the alphabet", [](auto& e, auto& v) { TypeName(e, v, "A'b"); }, false},
        {"a character without a Shift-JIS form", [](auto& e, auto& v) { TypeUnstorable(e, v); }, false},
        {"an empty name", [](auto& e, auto& v) { TypeName(e, v, ""); }, true},
        {"eight characters", [](auto& e, auto& v) { TypeName(e, v, "Zz9 ~^\\|"); }, true},
        {"an empty stage entry in list 2", [](auto& e, auto& v) { Choose(e, v, 1, 16); }, false},
        {"a named stage in list 2", [](auto& e, auto& v) { Choose(e, v, 1, 15); }, true},
        {"entry 19 in list 3", [](auto& e, auto& v) { Choose(e, v, 2, 19); }, false},
        {"a bad name as well", [](auto& e, auto& v) { TypeName(e, v, "\x82\xA0"); }, false},
        {"entry 20 in list 3", [](auto& e, auto& v) { Choose(e, v, 2, 20); }, false},
        {"and a good name", [](auto& e, auto& v) { TypeName(e, v, "B"); }, true},
    };
    FakeDialogView view;
    MistgaleEditor editor = Open(BuildMistgaleReplay(Replay(5, 3)), view);
    // The unchanged arcade replay must start out valid, or the first step would prove nothing.
    ASSERT_TRUE(view.IsEnabled(kOkCommand));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(editor, view);
        EXPECT_EQ(view.IsEnabled(kOkCommand), step.okEnabled);
    }
    EXPECT_EQ(view.endCalls, 0);
}

// Only checking the box asks; a No answer leaves it unchecked but still records the question.
TEST_F(MistgaleEditorTest, CheckingTheConversionAsksAndNoUnchecksTheBox) {
    FakeDialogView view;
    MistgaleEditor editor = Open(BuildMistgaleReplay(Replay(5, 9, true)), view);
    ASSERT_TRUE(view.IsEnabled(kConvertBox));
    // Compared as a whole, so any change to the question's text fails the test.
    const std::string question = "リプレイフォーマットの変更: 本当にいいですか？";

    view.answerYes = false;
    ClickConvert(editor, view);
    EXPECT_FALSE(view.IsChecked(kConvertBox));
    EXPECT_EQ(view.questions, std::vector<std::string>{question});

    view.answerYes = true;
    ClickConvert(editor, view);
    EXPECT_TRUE(view.IsChecked(kConvertBox));
    EXPECT_EQ(view.questions, (std::vector<std::string>{question, question}));

    ClickConvert(editor, view);  // unchecking asks nothing
    EXPECT_FALSE(view.IsChecked(kConvertBox));
    EXPECT_EQ(view.questions.size(), 2u);
    EXPECT_EQ(view.endCalls, 0);
}

// Each case opens a freshly built replay, applies its change, presses OK and checks the written
// file against the original.
TEST_F(MistgaleEditorTest, OkWritesTheNameAndTheStagesAndConvertsWhenChecked) {
    struct Case {
        const char* what;
        MistgaleLayout layout;
        std::function<void(MistgaleEditor&, FakeDialogView&)> change;
        std::function<void(const testing::Bytes& before, const testing::Bytes& after)> expect;
    };
    const std::vector<Case> cases = {
        {"no change, new format: only the name bytes after the name become 100", Replay(5, 3),
         [](auto&, auto&) {},
         [](const auto& before, const auto& after) {
             ASSERT_EQ(after.size(), before.size());
             EXPECT_EQ(ChangedBytes(before, after), (std::vector<std::size_t>{3, 4, 5, 6, 7}));
             EXPECT_EQ(testing::Bytes(after.begin() + 2, after.begin() + 8), testing::Bytes(6, 100));
         }},
        {"the stage of record 1 only", Replay(0, 2),
         [](auto& e, auto& v) { Choose(e, v, 1, 9); },
         [](const auto& before, const auto& after) {
             // records at 60 and 80: the stage byte of record 1 is byte 86
             EXPECT_EQ(ChangedBytes(before, after), (std::vector<std::size_t>{3, 4, 5, 6, 7, 86}));
             EXPECT_EQ(after[86], 9);
         }},
        {"an empty name and a story replay", Replay(2, 3),
         [](auto& e, auto& v) { TypeName(e, v, ""); },
         [](const auto& before, const auto& after) {
             // With an empty name, bytes 0 to 7 all become 100; byte 2 already held 100, so it is
             // absent from the changed list.
             EXPECT_EQ(ChangedBytes(before, after), (std::vector<std::size_t>{0, 1, 3, 4, 5, 6, 7}));
             EXPECT_EQ(testing::Bytes(after.begin(), after.begin() + 8), testing::Bytes(8, 100));
         }},
        {"old format, converted", Replay(6, 9, true),
         [](auto& e, auto& v) {
             v.answerYes = true;
             ClickConvert(e, v);
             TypeName(e, v, "Mist8chr");
         },
         [](const auto& before, const auto& after) {
             // Converting grows the file by 12 bytes: the new header gains 12 zero bytes at 48 to
             // 59, and everything from old byte 48 moves to byte 60.
             ASSERT_EQ(after.size(), before.size() + 12);
             EXPECT_EQ(testing::Bytes(after.begin() + 48, after.begin() + 60), testing::Bytes(12, 0));
             // Byte 14 becomes 7, the number of stages an old-format replay lists, although the
             // file has 9 records.
             EXPECT_EQ(after[14], 7);
             EXPECT_EQ(CheckMistgaleReplay(ViewOf(after), "replay001.rep"), kMistgaleNewFormat);
             EXPECT_TRUE(std::equal(before.begin() + 48, before.end(), after.begin() + 60));
             EXPECT_EQ(testing::Bytes(after.begin(), after.begin() + 8), (testing::Bytes{12, 34, 44, 45, 60, 28, 33, 43}));
         }},
        {"old format, the conversion refused", Replay(6, 9, true),
         [](auto& e, auto& v) {
             v.answerYes = false;
             ClickConvert(e, v);
         },
         [](const auto& before, const auto& after) {
             EXPECT_EQ(after.size(), before.size());
             EXPECT_EQ(CheckMistgaleReplay(ViewOf(after), "replay001.rep"), kMistgaleOldFormat);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::Bytes original = BuildMistgaleReplay(c.layout);
        FakeDialogView view;
        MistgaleEditor editor = Open(original, view);
        c.change(editor, view);
        EXPECT_TRUE(editor.OnCommand(view, kOkCommand, 0));
        EXPECT_EQ(view.endCalls, 1);
        EXPECT_EQ(view.EndCode(), kDone);
        c.expect(original, testing::ReadFile(path));
        // Only the replay is left in the directory, so the save leaves no other file behind.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"replay001.rep"});
    }
}

#ifndef _WIN32
// A backslash is an ordinary character of a Linux file name: the save splits the path by the
// system's rule, while the replay's number is still read after the backslash.
TEST_F(MistgaleEditorTest, OkSavesAReplayWhoseNameHoldsABackslash) {
    // The save must still find the file's directory and change the same bytes as in the duel case
    // above, 3 to 7 and 86.
    testing::Bytes original = BuildMistgaleReplay(Replay(0, 2));
    FakeDialogView view;
    MistgaleEditor editor = Open(original, view, "a\\replay001.rep");
    ASSERT_EQ(view.endCalls, 0);
    Choose(editor, view, 1, 9);
    EXPECT_TRUE(editor.OnCommand(view, kOkCommand, 0));
    EXPECT_EQ(view.EndCode(), kDone);
    testing::Bytes written = testing::ReadFile(path);
    EXPECT_EQ(ChangedBytes(original, written), (std::vector<std::size_t>{3, 4, 5, 6, 7, 86}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a\\replay001.rep"});
}
#endif

// What happens between opening and OK, and what the replay holds when OK has failed.
TEST_F(MistgaleEditorTest, OkEndsWith3AndKeepsTheFileWhenTheEditCannotBeSaved) {
    // Each case opens a valid replay, then meanwhile changes the file on disk or the dialog before
    // OK, and ExpectOkFailsAndKeepsReplay presses OK under the case's write limit.
    const testing::Bytes arcade = BuildMistgaleReplay(Replay(5, 3));
    struct Case {
        const char* what;
        testing::Bytes opened;
        std::function<void(MistgaleEditor&, FakeDialogView&, const std::string&)> meanwhile;
        std::size_t writeLimit = 0;  // bytes a write may reach; 0: no limit
    };
    // The story replay opens with no list, so when it is rewritten as an arcade replay with 2
    // stages, the dialog has no list for them.
    const std::vector<Case> cases = {
        {"truncated: record 2 now past the end", arcade,
         [](auto&, auto&, const std::string& p) { std::filesystem::resize_file(p, 60 + 20 + 21 + 6); }},
        {"truncated below the header", arcade,
         [](auto&, auto&, const std::string& p) { std::filesystem::resize_file(p, 40); }},
        {"rewritten with more stages than the dialog shows", BuildMistgaleReplay(Replay(1, 0)),
         [](auto&, auto&, const std::string& p) { testing::WriteFile(p, BuildMistgaleReplay(Replay(5, 2))); }},
        {"deleted", arcade, [](auto&, auto&, const std::string& p) { std::filesystem::remove(p); }},
        {"made read-only", arcade, [](auto&, auto&, const std::string& p) { ::chmod(p.c_str(), 0444); }},
        {"OK pressed with a name it cannot store", arcade,
         [](auto& e, auto& v, const std::string&) { TypeName(e, v, "\x82\xA0"); }},
        {"OK pressed with a character Shift-JIS cannot hold", arcade,
         [](auto& e, auto& v, const std::string&) { TypeUnstorable(e, v); }},
        {"OK pressed with an empty stage entry", arcade,
         [](auto& e, auto& v, const std::string&) { Choose(e, v, 0, 18); }},
        {"a write that breaks off half way", arcade, [](auto&, auto&, const std::string&) {}, arcade.size() / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDialogView view;
        MistgaleEditor editor = Open(c.opened, view);
        ASSERT_EQ(view.endCalls, 0);
        c.meanwhile(editor, view, path);
        testing::ExpectOkFailsAndKeepsReplay(editor, view, path, c.writeLimit, dir);
    }
}

}  // namespace
}  // namespace pellan
