// Skarn's edit dialog through a fake view over real replay files: the lists and selections it
// opens with, what OK writes and returns, and that every failed save leaves the replay byte for
// byte as it was (Cancel and the close box: versus_editor_leave_test.cpp).
#include "dialogs/vortalis_editor.h"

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
#include "plugins/Skarn/resource.h"
#include "vortalis/vortalis_names.h"
#include "versus_editor_setups.h"
#include "tests/support/test_support.h"
#include "tests/support/vortalis_image.h"

namespace pellan {
namespace {

using testing::FakeDialogView;
using testing::VortalisImage;
using testing::VortalisImageLayout;

constexpr const VortalisEditorSetup& kSetup = testing::kVortalisSetup;
// These are the three combo boxes the dialog fills; the tests pre-fill and check them together.
constexpr int kLists[] = {IDC_SKARN_P1_COLOUR, IDC_SKARN_P2_COLOUR, IDC_SKARN_STAGE};

const std::vector<std::string> kColours = {"1P", "2P", "3P", "4P", "5P", "6P"};

// The expected stage list is the name table's stages copied as strings in table order, so combo
// item i is stage i.
std::vector<std::string> StageItems() {
    const auto& stages = VortalisNameTables().stages;
    return {stages.begin(), stages.end()};
}

// A view whose lists still hold what an earlier opening left in them.
FakeDialogView UsedView() {
    // Stale items let the tests tell whether OnInit clears each list before filling it, and
    // whether it leaves the lists empty when it fails.
    FakeDialogView view;
    for (int list : kLists) view.AddComboItem(list, "left over");
    return view;
}

class VortalisEditorTest : public ::testing::Test {
protected:
    // The replay written, the dialog opened on it in view.
    VortalisEditor Open(const testing::Bytes& bytes, FakeDialogView& view, std::string_view name = "match.rep") {
        path = dir.Write(name, bytes);
        VortalisEditor editor(path, kSetup);
        editor.OnInit(view);
        return editor;
    }
    testing::TempDir dir;
    // Each Open sets this, so it names the replay opened last.
    std::string path;
};

TEST_F(VortalisEditorTest, OpensWithBothColourListsTheStagesAndTheReplaysSelections) {
    struct Case {
        const char* what;
        VortalisImageLayout layout;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"colours 0 and 5, the last stage", {.stage = 22, .p1Colour = 0, .p2Colour = 5}, "match.rep"},
        {"colours 3 and 1, the first stage, extension in capitals", {.stage = 0, .p1Colour = 3, .p2Colour = 1}, "MATCH.REP"},
        {"a header without match data", {.stage = 11, .matchBytes = 0}, "short.rep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDialogView view = UsedView();
        Open(VortalisImage(c.layout), view, c.name);
        // No call to end the dialog means the replay was accepted and the dialog stays open.
        EXPECT_EQ(view.endCalls, 0);
        // The "left over" item must be gone, so each list holds exactly the colours or the stages.
        EXPECT_EQ(view.ComboItems(IDC_SKARN_P1_COLOUR), kColours);
        EXPECT_EQ(view.ComboItems(IDC_SKARN_P2_COLOUR), kColours);
        EXPECT_EQ(view.ComboItems(IDC_SKARN_STAGE), StageItems());
        // Selections are list indices equal to the header values; for example, stage 22 selects
        // the 23rd and last stage.
        EXPECT_EQ(view.ComboSelection(IDC_SKARN_P1_COLOUR), c.layout.p1Colour);
        EXPECT_EQ(view.ComboSelection(IDC_SKARN_P2_COLOUR), c.layout.p2Colour);
        EXPECT_EQ(view.ComboSelection(IDC_SKARN_STAGE), c.layout.stage);
    }
    // Twenty-three stages make index 22 the last one, as the first case assumes, and make 23 the
    // first value outside the list.
    ASSERT_EQ(StageItems().size(), 23u);
}

TEST_F(VortalisEditorTest, AFileItCannotEditEndsTheDialogWith2AtOnce) {
    struct Case {
        const char* what;
        std::string name;
        testing::Bytes bytes;  // none: the path names no file, or a folder
    };
    // This is a bare header with no match data; dropping its last byte gives the 11-byte case, one
    // short of a header.
    const testing::Bytes header = VortalisImage({.matchBytes = 0});
    const std::vector<Case> cases = {
        {"a valid header, extension rpy", "match.rpy", VortalisImage({})},
        {"11 bytes", "short.rep", testing::Bytes(header.begin(), header.end() - 1)},
        {"empty", "empty.rep", {}},
        {"marker 105", "marker.rep", VortalisImage({.marker = 105})},
        {"character 22 names no one", "nobody.rep", VortalisImage({.p1Character = 22})},
        {"colour 6", "colour.rep", VortalisImage({.p2Colour = 6})},
        {"stage 23", "stage.rep", VortalisImage({.stage = 23})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDialogView view = UsedView();
        Open(c.bytes, view, c.name);
        EXPECT_EQ(view.endCalls, 1);
        EXPECT_EQ(view.EndCode(), kCannotRead);
        // Even when the open fails, the stale items are cleared from every list.
        for (int list : kLists) EXPECT_TRUE(view.ComboItems(list).empty()) << list;
        // A failed open must leave the file's bytes exactly as written.
        EXPECT_EQ(testing::ReadFile(path), c.bytes);
    }
    std::filesystem::create_directory(dir.File("folder.rep"));
    // A missing file, a folder and an empty path all end with kCannotRead, and the check below
    // confirms that opening does not create the missing file.
    for (const std::string& missing : {dir.File("missing.rep"), dir.File("folder.rep"), std::string()}) {
        SCOPED_TRACE(missing);
        FakeDialogView view;
        VortalisEditor(missing, kSetup).OnInit(view);
        EXPECT_EQ(view.EndCode(), kCannotRead);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.rep")));
}

TEST_F(VortalisEditorTest, OkWritesTheSelectionsAndNothingElse) {
    struct Case {
        const char* what;
        int p1Colour, p2Colour, stage;
        std::vector<std::size_t> changed;  // the bytes that differ afterwards
    };
    const std::vector<Case> cases = {
        {"nothing changed: identical bytes", 0, 5, 22, {}},
        {"the stage only: byte 6", 0, 5, 1, {6}},
        {"the colours only", 4, 2, 22, {8, 10}},
        {"everything", 5, 0, 7, {6, 8, 10}},
    };
    const testing::Bytes original = VortalisImage({.stage = 22, .p1Colour = 0, .p2Colour = 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDialogView view;
        VortalisEditor editor = Open(original, view);
        view.SelectComboItem(IDC_SKARN_P1_COLOUR, c.p1Colour);
        view.SelectComboItem(IDC_SKARN_P2_COLOUR, c.p2Colour);
        view.SelectComboItem(IDC_SKARN_STAGE, c.stage);
        // A selection change is handled (returns true) without ending the dialog.
        EXPECT_TRUE(editor.OnCommand(view, IDC_SKARN_STAGE, kSelectionChanged));
        EXPECT_EQ(view.endCalls, 0);
        // OK writes the selections and ends the dialog with kDone.
        EXPECT_TRUE(editor.OnCommand(view, kOkCommand, 0));
        EXPECT_EQ(view.endCalls, 1);
        EXPECT_EQ(view.EndCode(), kDone);
        testing::Bytes written = testing::ReadFile(path);
        ASSERT_EQ(written.size(), original.size());
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < written.size(); ++i)
            if (written[i] != original[i]) changed.push_back(i);
        EXPECT_EQ(changed, c.changed);
        // The whole file must equal an image built with the chosen values, so the match data after
        // the header is kept as well.
        EXPECT_EQ(written, VortalisImage({.stage = std::uint16_t(c.stage), .p1Colour = std::uint16_t(c.p1Colour),
                                          .p2Colour = std::uint16_t(c.p2Colour)}));
        // Only the replay remains in the directory, so the save leaves no extra file behind.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"match.rep"});
    }
}

#ifndef _WIN32
// A backslash is an ordinary character of a Linux file name: the save splits the path by the
// system's rule, not by the plug-ins' rule for the replay's name.
TEST_F(VortalisEditorTest, OkSavesAReplayWhoseNameHoldsABackslash) {
    FakeDialogView view;
    // The name a\match.rep is one file in dir, not a folder a holding match.rep.
    VortalisEditor editor = Open(VortalisImage({.stage = 22, .p1Colour = 0, .p2Colour = 5}), view, "a\\match.rep");
    view.SelectComboItem(IDC_SKARN_STAGE, 3);
    EXPECT_TRUE(editor.OnCommand(view, kOkCommand, 0));
    EXPECT_EQ(view.EndCode(), kDone);
    EXPECT_EQ(testing::ReadFile(path), VortalisImage({.stage = 3, .p1Colour = 0, .p2Colour = 5}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a\\match.rep"});
}
#endif

// What happens to the replay between opening and OK, and what it holds when OK has failed.
TEST_F(VortalisEditorTest, OkEndsWith3AndKeepsTheFileWhenTheReplayCannotBeSaved) {
    const testing::Bytes original = VortalisImage({});
    struct Case {
        const char* what;
        std::function<void(const std::string&)> meanwhile;
        std::size_t writeLimit;  // bytes a write may reach; 0: no limit
    };
    const std::vector<Case> cases = {
        {"truncated to 8 bytes", [&](const std::string& p) { std::filesystem::resize_file(p, 8); }, 0},
        {"replaced by another file",
         [&](const std::string& p) { testing::WriteFile(p, VortalisImage({.marker = 103})); }, 0},
        {"deleted", [](const std::string& p) { std::filesystem::remove(p); }, 0},
        {"made read-only", [](const std::string& p) { ::chmod(p.c_str(), 0444); }, 0},
        {"a write that breaks off half way", [](const std::string&) {}, original.size() / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDialogView view;
        VortalisEditor editor = Open(original, view);
        ASSERT_EQ(view.endCalls, 0);
        // The file changes after the dialog has read it, so the failure must be found when OK
        // saves, not when the dialog opens.
        c.meanwhile(path);
        view.SelectComboItem(IDC_SKARN_STAGE, 1);
        testing::ExpectOkFailsAndKeepsReplay(editor, view, path, c.writeLimit, dir);
    }
}

}  // namespace
}  // namespace pellan
