// The configuration dialog's logic through a fake view, for every variant of the dialog: what
// it shows on opening for each stored value, what OK stores and writes, that Cancel and the
// close box change nothing, and that OK over a file that cannot be written changes nothing
// either. The settings file is a real file in a temporary folder.
#include "dialogs/config_dialog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fake_dialog_view.h"
#include "frame/plugin_calls.h"
#include "plugins/Skarn/resource.h"
#include "plugins/mossel/resource.h"
#include "plugins/quillet/resource.h"
#include "plugins/sundrel/resource.h"
#include "plugins/varesk/resource.h"
#include "tests/support/sys_call_faults.h"
#include "tests/support/test_support.h"

namespace pellan {
namespace {

using testing::FakeDialogView;

// The keys and controls of each plug-in's dialog, written out here independently of the
// plug-in descriptors (the real templates and descriptors are tested under wine).
constexpr SettingEntry kCommentKeys[] = {{SettingKey::CommentBlt, 0, 0, 2}};
// mossel's two keys, in the order the OK test expects them written to the file: NameBlt first,
// then CommentBlt.
constexpr SettingEntry kMosselKeys[] = {{SettingKey::NameBlt, 0, 0, 2}, {SettingKey::CommentBlt, 0, 0, 2}};
// Differs from mossel's entry only in NameBlt's second number, and the opening cases show peltra
// starting with NameBlt 2 when nothing is stored, where mossel starts with 0.
constexpr SettingEntry kPeltraKeys[] = {{SettingKey::NameBlt, 2, 0, 2}, {SettingKey::CommentBlt, 0, 0, 2}};
// A single switch: the cases show that any nonzero stored value (7 or -1) opens it checked, and
// that OK writes it back as 1.
constexpr SettingEntry kSkarnKeys[] = {{SettingKey::ZeroDelete, 0, 0, 0}};
constexpr SettingEntry kSundrelKeys[] = {{SettingKey::NameBlt, 0, 0, 1}};

// Shared by varesk, dunmere and kolbrin. Each choice lists its buttons in value order: CommentBlt
// 0 checks the first button, 1 the second and 2 the third, as the opening cases show.
constexpr SettingChoice kTemplate103[] = {
    {SettingKey::CommentBlt, {IDC_VARESK_COMMENT_ALL, IDC_VARESK_COMMENT_FIRST_LINE, IDC_VARESK_COMMENT_SLASHES}}};
constexpr SettingChoice kQuilletChoices[] = {
    {SettingKey::CommentBlt, {IDC_QUILLET_COMMENT_ALL, IDC_QUILLET_COMMENT_FIRST_LINE, IDC_QUILLET_COMMENT_SLASHES}}};
constexpr SettingChoice kNameAndCommentChoices[] = {
    {SettingKey::NameBlt, {IDC_MOSSEL_NAME_ALPHABET, IDC_MOSSEL_NAME_FULL, IDC_MOSSEL_NAME_AS_REPLAY}},
    {SettingKey::CommentBlt, {IDC_MOSSEL_COMMENT_ALL, IDC_MOSSEL_COMMENT_FIRST_LINE, IDC_MOSSEL_COMMENT_SLASHES}}};
// One item only, so Click treats it as a check box and toggles it.
constexpr SettingChoice kSkarnChoices[] = {{SettingKey::ZeroDelete, {IDC_SKARN_ZERO_DELETE}}};
constexpr SettingChoice kSundrelChoices[] = {{SettingKey::NameBlt, {IDC_SUNDREL_NAME_ALPHABET, IDC_SUNDREL_NAME_JAPANESE}}};

// Ties the name the cases use to the section and keys that are read and written, and to the
// controls that show them.
struct Variant {
    std::string name;
    SettingsTable settingsTable;
    std::span<const SettingChoice> choices;
};

// Built on the first call and kept for the rest of the program, so DialogFixture can hold a
// reference into it.
const std::vector<Variant>& Variants() {
    static const std::vector<Variant> variants = {
        {"varesk", {"varesk.tvp", kCommentKeys}, kTemplate103},
        {"dunmere", {"dunmere.tvp", kCommentKeys}, kTemplate103},
        {"kolbrin", {"kolbrin.tvp", kCommentKeys}, kTemplate103},
        {"quillet", {"quillet.tvp", kCommentKeys}, kQuilletChoices},
        {"mossel", {"mossel.tvp", kMosselKeys}, kNameAndCommentChoices},
        {"peltra", {"peltra.tvp", kPeltraKeys}, kNameAndCommentChoices},
        {"Skarn", {"Skarn.tvp", kSkarnKeys}, kSkarnChoices},
        {"sundrel", {"sundrel.tvp", kSundrelKeys}, kSundrelChoices},
    };
    return variants;
}

// Exact, case-sensitive match ("Skarn" is capitalised). An unknown name throws, so a mistyped case
// fails instead of quietly running another plug-in's dialog.
const Variant& VariantOf(std::string_view name) {
    for (const Variant& variant : Variants())
        if (variant.name == name) return variant;
    throw std::logic_error("no such variant");
}

// The group of controls that item belongs to.
std::vector<int> GroupOf(const Variant& variant, int item) {
    // Only the first Count() entries of items are copied, so unused slots never count as members.
    // For example, IDC_SUNDREL_NAME_JAPANESE gives back both sundrel buttons.
    for (const SettingChoice& choice : variant.choices) {
        std::vector<int> group(choice.items.begin(), choice.items.begin() + choice.Count());
        for (int member : group)
            if (member == item) return group;
    }
    // An item that belongs to no choice comes back alone, so Click toggles it like a check box.
    return {item};
}

// A click as the user makes it: a radio button checks itself and clears its group, a check box
// toggles.
void Click(FakeDialogView& view, const Variant& variant, int item) {
    // A size of 1 means either a one-item choice, such as Skarn's switch, or an item in no group.
    // Both are toggled rather than clicked as radio buttons.
    std::vector<int> group = GroupOf(variant, item);
    if (group.size() == 1)
        view.SetChecked(item, !view.IsChecked(item));
    else
        view.Click(item, group);
}

// One plug-in's dialog over a settings file, loaded as the plug-in loads it: "pellan_tvp.ini"
// in dir, or the file at path (empty: no settings file).
class DialogFixture {
public:
    // The settings file in dir does not need to exist; reading then leaves the defaults.
    DialogFixture(const Variant& variant, const testing::TempDir& dir) : DialogFixture(variant, dir.File("pellan_tvp.ini")) {}
    DialogFixture(const Variant& variant, const std::string& path) : variant_(variant) {
        // The path is set before ReadSettings runs, so settings hold the file's values, or the
        // defaults when there is no file. This is the state that every dialog made by Dialog()
        // starts from.
        ini_.SetPath(path, "");
        ReadSettings(variant.settingsTable, ini_, settings);
    }
    // Each call makes a new dialog over the same ini_ and settings. The tests read settings
    // afterwards to see what OK stored.
    ConfigDialog Dialog() { return ConfigDialog(variant_.choices, variant_.settingsTable, ini_, settings); }

    // Read by the tests to check what the dialog left in memory.
    PluginSettings settings;

private:
    // Points into the list returned by Variants().
    const Variant& variant_;
    IniFile ini_;
};

// The values a case expects: CommentBlt, NameBlt and the ZeroDelete switch.
struct SettingValues {
    // Field order differs from the file's key order: {2, 1, false} means CommentBlt 2 and NameBlt
    // 1, which mossel writes as "NameBlt=1" then "CommentBlt=2".
    std::int32_t commentBlt;
    std::int32_t nameBlt;
    bool zeroDelete;

    // Sets all three keys, so a key the plug-in does not have is expected to stay 0 (for example,
    // varesk's NameBlt).
    operator PluginSettings() const {
        PluginSettings settings;
        settings[SettingKey::CommentBlt] = commentBlt;
        settings[SettingKey::NameBlt] = nameBlt;
        settings[SettingKey::ZeroDelete] = zeroDelete ? 1 : 0;
        return settings;
    }
};

// Compares only the three keys these plug-ins use.
void ExpectSameSettings(const PluginSettings& actual, const PluginSettings& expected) {
    EXPECT_EQ(actual[SettingKey::CommentBlt], expected[SettingKey::CommentBlt]);
    EXPECT_EQ(actual[SettingKey::NameBlt], expected[SettingKey::NameBlt]);
    EXPECT_EQ(actual[SettingKey::ZeroDelete], expected[SettingKey::ZeroDelete]);
}

TEST(ConfigDialog, OpensWithTheStoredValueCheckedAndDefaultsForMissingOrOutOfRangeValues) {
    struct Case {
        std::string plugin;
        std::string lines;  // the plug-in's section in the file; "-" for no file at all
        std::vector<int> checked;
    };
    // Covers each plug-in with no file, with an empty section, with in-range values, with
    // out-of-range values (3, 9, -1), with a lowercase key name that is still found, and with two
    // keys on CRLF-separated lines.
    const std::vector<Case> cases = {
        {"varesk", "-", {1003}},
        {"varesk", "", {1003}},
        {"varesk", "CommentBlt=0", {1003}},
        {"varesk", "CommentBlt=1", {1004}},
        {"varesk", "CommentBlt=2", {1005}},
        {"varesk", "CommentBlt=3", {1003}},
        {"varesk", "CommentBlt=-1", {1003}},
        {"varesk", "commentblt=2", {1005}},
        {"dunmere", "CommentBlt=1", {1004}},
        {"dunmere", "CommentBlt=9", {1003}},
        {"kolbrin", "CommentBlt=2", {1005}},
        {"kolbrin", "CommentBlt=-1", {1003}},
        {"quillet", "-", {1001}},
        {"quillet", "CommentBlt=1", {1002}},
        {"quillet", "CommentBlt=2", {1003}},
        {"quillet", "CommentBlt=3", {1001}},
        {"mossel", "-", {1001, 1003}},
        {"mossel", "NameBlt=1", {1002, 1003}},
        {"mossel", "NameBlt=2\r\nCommentBlt=1", {1004, 1006}},
        {"mossel", "NameBlt=3\r\nCommentBlt=2", {1001, 1005}},
        {"mossel", "NameBlt=-1\r\nCommentBlt=-1", {1001, 1003}},
        {"peltra", "-", {1003, 1006}},
        {"peltra", "NameBlt=0", {1001, 1003}},
        {"peltra", "NameBlt=1\r\nCommentBlt=2", {1002, 1005}},
        {"peltra", "NameBlt=3\r\nCommentBlt=3", {1003, 1006}},
        {"peltra", "NameBlt=-1", {1003, 1006}},
        {"Skarn", "-", {}},
        {"Skarn", "ZeroDelete=0", {}},
        {"Skarn", "ZeroDelete=1", {1003}},
        {"Skarn", "ZeroDelete=7", {1003}},
        {"Skarn", "ZeroDelete=-1", {1003}},
        {"sundrel", "-", {1001}},
        {"sundrel", "NameBlt=1", {1002}},
        {"sundrel", "NameBlt=2", {1001}},
        {"sundrel", "NameBlt=-1", {1001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin + " [" + c.lines + "]");
        const Variant& variant = VariantOf(c.plugin);
        testing::TempDir dir;
        std::string file = dir.File("pellan_tvp.ini");
        // Built even for "-", but written only otherwise. It is then compared byte for byte to
        // show that opening rewrote nothing.
        std::string text = "[" + std::string(variant.settingsTable.section) + "]\r\n" + c.lines + "\r\n";
        if (c.lines != "-") testing::WriteFile(file, text);
        DialogFixture fixture(variant, dir);
        ConfigDialog dialog = fixture.Dialog();
        FakeDialogView view;
        dialog.OnInit(view);
        EXPECT_EQ(view.Checked(), c.checked);
        // Opening alone must not end the dialog.
        EXPECT_EQ(view.endCalls, 0);
        // Opening reads nothing more and writes nothing.
        if (c.lines == "-")
            EXPECT_EQ(dir.Names(), std::vector<std::string>{});
        else
            EXPECT_EQ(testing::ReadText(file), text);
    }
}

TEST(ConfigDialog, OkStoresTheChosenValuesAndWritesExactlyThePluginsKeys) {
    struct Case {
        std::string plugin;
        std::string before;  // the whole file; empty: no file
        std::vector<int> clicks;
        SettingValues expected;
        std::string after;
    };
    // The cases without clicks show that OK writes every key of the plug-in even when untouched.
    // An out-of-range stored value is replaced by the value shown, so kolbrin's 7 becomes 0 and
    // Skarn's 7 becomes 1.
    const std::vector<Case> cases = {
        {"varesk", "", {}, {0, 0, false}, "[varesk.tvp]\r\nCommentBlt=0\r\n"},
        {"varesk", "", {1005}, {2, 0, false}, "[varesk.tvp]\r\nCommentBlt=2\r\n"},
        {"dunmere", "[dunmere.tvp]\r\nCommentBlt=2\r\n", {1004}, {1, 0, false}, "[dunmere.tvp]\r\nCommentBlt=1\r\n"},
        {"kolbrin", "[kolbrin.tvp]\r\nCommentBlt=7\r\n", {}, {0, 0, false}, "[kolbrin.tvp]\r\nCommentBlt=0\r\n"},
        {"quillet", "", {1002}, {1, 0, false}, "[quillet.tvp]\r\nCommentBlt=1\r\n"},
        {"quillet", "", {1003}, {2, 0, false}, "[quillet.tvp]\r\nCommentBlt=2\r\n"},
        {"mossel", "", {}, {0, 0, false}, "[mossel.tvp]\r\nNameBlt=0\r\nCommentBlt=0\r\n"},
        {"mossel", "", {1002, 1005}, {2, 1, false}, "[mossel.tvp]\r\nNameBlt=1\r\nCommentBlt=2\r\n"},
        {"mossel", "", {1006, 1004}, {1, 2, false}, "[mossel.tvp]\r\nNameBlt=2\r\nCommentBlt=1\r\n"},
        {"peltra", "", {}, {0, 2, false}, "[peltra.tvp]\r\nNameBlt=2\r\nCommentBlt=0\r\n"},
        {"peltra", "", {1001, 1004}, {1, 0, false}, "[peltra.tvp]\r\nNameBlt=0\r\nCommentBlt=1\r\n"},
        {"Skarn", "", {}, {0, 0, false}, "[Skarn.tvp]\r\nZeroDelete=0\r\n"},
        {"Skarn", "", {1003}, {0, 0, true}, "[Skarn.tvp]\r\nZeroDelete=1\r\n"},
        {"Skarn", "[Skarn.tvp]\r\nZeroDelete=7\r\n", {}, {0, 0, true}, "[Skarn.tvp]\r\nZeroDelete=1\r\n"},
        {"Skarn", "[Skarn.tvp]\r\nZeroDelete=7\r\n", {1003}, {0, 0, false}, "[Skarn.tvp]\r\nZeroDelete=0\r\n"},
        {"sundrel", "", {}, {0, 0, false}, "[sundrel.tvp]\r\nNameBlt=0\r\n"},
        {"sundrel", "", {1002}, {0, 1, false}, "[sundrel.tvp]\r\nNameBlt=1\r\n"},
        {"sundrel", "[sundrel.tvp]\r\nNameBlt=1\r\n", {1001}, {0, 0, false}, "[sundrel.tvp]\r\nNameBlt=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin + ": " + ::testing::PrintToString(c.clicks));
        const Variant& variant = VariantOf(c.plugin);
        testing::TempDir dir;
        std::string file = dir.File("pellan_tvp.ini");
        if (!c.before.empty()) testing::WriteFile(file, c.before);
        DialogFixture fixture(variant, dir);
        ConfigDialog dialog = fixture.Dialog();
        FakeDialogView view;
        dialog.OnInit(view);
        // The clicks come after OnInit, so they act on the buttons the dialog checked when it
        // opened.
        for (int item : c.clicks) Click(view, variant, item);
        EXPECT_TRUE(dialog.OnCommand(view, kOkCommand, 0));
        EXPECT_EQ(view.endCalls, 1);
        EXPECT_EQ(view.EndCode(), kDone);
        ExpectSameSettings(fixture.settings, c.expected);
        EXPECT_EQ(testing::ReadText(file), c.after);
    }
}

// With every button cleared, a group stores its last value: mossel's three-button groups give 2
// and sundrel's two-button group gives 1. sundrel has no CommentBlt key, so it stays 0.
TEST(ConfigDialog, ARadioGroupWithNoCheckedButtonGivesItsLastValue) {
    struct Case {
        const char* plugin;
        std::int32_t nameBlt, commentBlt;
    };
    const Case cases[] = {{"mossel", 2, 2}, {"sundrel", 1, 0}};
    // One folder serves both cases. mossel's OK writes only its own section, which sundrel does
    // not read.
    testing::TempDir dir;
    for (const Case& c : cases) {
        DialogFixture fixture(VariantOf(c.plugin), dir);
        ConfigDialog dialog = fixture.Dialog();
        FakeDialogView view;
        dialog.OnInit(view);
        view.UncheckAll();
        dialog.OnCommand(view, kOkCommand, 0);
        EXPECT_EQ(fixture.settings[SettingKey::NameBlt], c.nameBlt) << c.plugin;
        EXPECT_EQ(fixture.settings[SettingKey::CommentBlt], c.commentBlt) << c.plugin;
    }
}

TEST(ConfigDialog, CancelAndTheCloseBoxLeaveMemoryAndFileAlone) {
    // Another plug-in's section is placed ahead, so the byte comparison also covers a section the
    // dialog does not own.
    const std::string others = "[other.tvp]\r\nCommentBlt=1\r\n";
    struct Case {
        std::string plugin;
        std::string section;  // the plug-in's stored values
        std::vector<int> clicks;
    };
    const std::vector<Case> cases = {
        {"varesk", "CommentBlt=1", {1005}},   {"dunmere", "CommentBlt=2", {1003}},
        {"kolbrin", "CommentBlt=0", {1004}},  {"quillet", "CommentBlt=1", {1003}},
        {"mossel", "NameBlt=1\r\nCommentBlt=2", {1006, 1003}},
        {"peltra", "NameBlt=0\r\nCommentBlt=1", {1002, 1005}},
        {"Skarn", "ZeroDelete=1", {1003}},    {"sundrel", "NameBlt=1", {1001}},
    };
    for (bool close : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.plugin + (close ? " closed" : " cancelled"));
            const Variant& variant = VariantOf(c.plugin);
            testing::TempDir dir;
            std::string file = dir.File("pellan_tvp.ini");
            std::string text = others + "[" + std::string(variant.settingsTable.section) + "]\r\n" + c.section + "\r\n";
            testing::WriteFile(file, text);
            DialogFixture fixture(variant, dir);
            PluginSettings before = fixture.settings;
            ConfigDialog dialog = fixture.Dialog();
            FakeDialogView view;
            dialog.OnInit(view);
            std::vector<int> opened = view.Checked();
            for (int item : c.clicks) Click(view, variant, item);
            // Guards the case: if the clicks left the view as it opened, an unchanged file would
            // prove nothing.
            ASSERT_NE(view.Checked(), opened);
            // Only the Cancel command's return value is checked; OnClose's is not.
            if (close)
                dialog.OnClose(view);
            else
                EXPECT_TRUE(dialog.OnCommand(view, kCancelCommand, 0));
            EXPECT_EQ(view.endCalls, 1);
            EXPECT_EQ(view.EndCode(), kCancelled);
            ExpectSameSettings(fixture.settings, before);
            EXPECT_EQ(testing::ReadText(file), text);
        }
    }
}

// OK over a settings file that cannot be written ends the dialog as not saved, with the code
// the dialog gives when a save fails once it is open; the values in effect stay as they were
// and nothing is created.
TEST(ConfigDialog, OkWhenTheFileCannotBeWrittenEndsNotSavedAndChangesNothing) {
    struct Case {
        const char* what;
        std::string file;  // in the test's folder; empty: no settings file at all
        bool folderInItsPlace;
    };
    const std::vector<Case> cases = {
        {"its folder does not exist", "missing/pellan_tvp.ini", false},
        {"a folder in its place", "pellan_tvp.ini", true},
        {"no settings file", "", false},
    };
    for (const Case& c : cases) {
        for (const Variant& variant : Variants()) {
            SCOPED_TRACE(variant.name + ": " + c.what);
            testing::TempDir dir;
            // A directory with the settings file's name, so the file cannot be written.
            if (c.folderInItsPlace) std::filesystem::create_directory(dir.File(c.file));
            // An empty path gives the fixture no settings file at all.
            DialogFixture fixture(variant, c.file.empty() ? std::string() : dir.File(c.file));
            const PluginSettings before = fixture.settings;
            ConfigDialog dialog = fixture.Dialog();
            FakeDialogView view;
            dialog.OnInit(view);
            const std::vector<int> opened = view.Checked();
            const SettingChoice& first = variant.choices.front();
            // A check box toggles its only item. A radio group gets its second button, which
            // differs from the opening state for every variant: the defaults open the first
            // button, and peltra's NameBlt opens its third.
            Click(view, variant, first.items[first.Count() == 1 ? 0 : 1]);
            ASSERT_NE(view.Checked(), opened);
            EXPECT_TRUE(dialog.OnCommand(view, kOkCommand, 0));
            EXPECT_EQ(view.endCalls, 1);
            EXPECT_EQ(view.EndCode(), kCancelled);
            // The not-saved code at OK equals what the dialog reports for a failure once open.
            EXPECT_EQ(view.EndCode(), dialog.FailureCode(DialogStage::Open));
            ExpectSameSettings(fixture.settings, before);
            // The folder placed as the file stays; nothing else is created beside it or in its
            // place.
            EXPECT_EQ(dir.Names(), c.folderInItsPlace ? std::vector<std::string>{c.file} : std::vector<std::string>{});
        }
    }
}

// The second of mossel's two keys cannot be written: the first, already written, gets its
// value in effect back, so that file and memory still agree.
int gRenames = 0;
// Returns true to make the named call fail with errno set to EIO. It counts only "rename" calls,
// because the short-circuit skips the increment for any other call.
bool FailTheSecondRename(const char* call) {
    if (std::string_view(call) != "rename" || ++gRenames != 2) return false;
    errno = EIO;
    return true;
}

TEST(ConfigDialog, AKeyWrittenBeforeAFailedOneGetsItsValueBack) {
    testing::TempDir dir;
    const std::string file = dir.File("pellan_tvp.ini");
    const std::string text = "[other.tvp]\r\nNameBlt=2\r\n[mossel.tvp]\r\nNameBlt=1\r\nCommentBlt=1\r\n";
    testing::WriteFile(file, text);
    const Variant& mossel = VariantOf("mossel");
    DialogFixture fixture(mossel, dir);
    ConfigDialog dialog = fixture.Dialog();
    FakeDialogView view;
    dialog.OnInit(view);
    // Both keys are changed from the stored 1s, so OK must write both, and the second write is the
    // one that fails.
    Click(view, mossel, IDC_MOSSEL_NAME_ALPHABET);
    Click(view, mossel, IDC_MOSSEL_COMMENT_SLASHES);
    // The counter is reset before the hook goes in, so only this OK's renames are counted.
    gRenames = 0;
    testing::SetSysCallFaultHook(FailTheSecondRename);
    dialog.OnCommand(view, kOkCommand, 0);
    // The hook is removed right after OK, so later file writes run without faults.
    testing::SetSysCallFaultHook(nullptr);
    EXPECT_EQ(gRenames, 4);  // NameBlt, the failed CommentBlt, then both put back
    EXPECT_EQ(view.EndCode(), kCancelled);
    // CommentBlt 1 and NameBlt 1, exactly as read before the dialog opened.
    ExpectSameSettings(fixture.settings, SettingValues{1, 1, false});
    EXPECT_EQ(testing::ReadText(file), text);
    // Besides the restored bytes, no other file is left in the folder.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"pellan_tvp.ini"});
}

// OnCommand returns false, so the system handles the command, both for each choice button and for
// the two other ids. None of these ends the dialog or writes a file.
TEST(ConfigDialog, CommandsOfTheChoiceControlsAreLeftToTheSystem) {
    testing::TempDir dir;
    const Variant& mossel = VariantOf("mossel");
    DialogFixture fixture(mossel, dir);
    ConfigDialog dialog = fixture.Dialog();
    FakeDialogView view;
    dialog.OnInit(view);
    for (int item : {1001, 1002, 1003, 1004, 1005, 1006, 0, 3}) EXPECT_FALSE(dialog.OnCommand(view, item, 0)) << item;
    EXPECT_EQ(view.endCalls, 0);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

TEST(ConfigDialog, PluginsSharingOneFileReadAndWriteOnlyTheirOwnSections) {
    testing::TempDir dir;
    std::string file = dir.File("pellan_tvp.ini");
    testing::WriteFile(file,
                       "[kolbrin.tvp]\r\nCommentBlt=2\r\n[varesk.tvp]\r\nCommentBlt=1\r\n"
                       "[mossel.tvp]\r\nNameBlt=1\r\nCommentBlt=1\r\n");

    // All four fixtures read the file before any dialog writes, so their settings hold the file's
    // first state. peltra has no section, so it gets its defaults.
    DialogFixture varesk(VariantOf("varesk"), dir);
    DialogFixture kolbrin(VariantOf("kolbrin"), dir);
    DialogFixture mossel(VariantOf("mossel"), dir);
    DialogFixture peltra(VariantOf("peltra"), dir);

    ConfigDialog vareskDialog = varesk.Dialog();
    FakeDialogView view;
    vareskDialog.OnInit(view);
    EXPECT_EQ(view.Checked(), std::vector<int>{1004});  // varesk's own 1, not kolbrin's 2
    Click(view, VariantOf("varesk"), 1003);
    // varesk's 0 replaces the 1 in its own section, in place.
    vareskDialog.OnCommand(view, kOkCommand, 0);

    ConfigDialog peltraDialog = peltra.Dialog();
    FakeDialogView peltraView;
    peltraDialog.OnInit(peltraView);
    EXPECT_EQ(peltraView.Checked(), (std::vector<int>{1003, 1006}));  // peltra's defaults, not mossel's values
    Click(peltraView, VariantOf("peltra"), 1001);
    // peltra's OK adds its section at the end of the file, with both keys.
    peltraDialog.OnCommand(peltraView, kOkCommand, 0);

    // kolbrin's and mossel's sections survive byte for byte, although varesk's section lies
    // between them and a new section follows.
    EXPECT_EQ(testing::ReadText(file),
              "[kolbrin.tvp]\r\nCommentBlt=2\r\n[varesk.tvp]\r\nCommentBlt=0\r\n"
              "[mossel.tvp]\r\nNameBlt=1\r\nCommentBlt=1\r\n[peltra.tvp]\r\nNameBlt=0\r\nCommentBlt=0\r\n");
    EXPECT_EQ(varesk.settings[SettingKey::CommentBlt], 0);
    // Fixtures whose dialogs never ran keep the values they first read.
    EXPECT_EQ(kolbrin.settings[SettingKey::CommentBlt], 2);
    EXPECT_EQ(mossel.settings[SettingKey::NameBlt], 1);
    EXPECT_EQ(peltra.settings[SettingKey::NameBlt], 0);

    // Read afresh, each plug-in finds its own values.
    DialogFixture kolbrinAgain(VariantOf("kolbrin"), dir);
    DialogFixture mosselAgain(VariantOf("mossel"), dir);
    // A fresh read after both writes still finds kolbrin's and mossel's untouched values.
    EXPECT_EQ(kolbrinAgain.settings[SettingKey::CommentBlt], 2);
    EXPECT_EQ(mosselAgain.settings[SettingKey::NameBlt], 1);
    EXPECT_EQ(mosselAgain.settings[SettingKey::CommentBlt], 1);
}

}  // namespace
}  // namespace pellan
