// The configuration dialogs of all eight plug-ins
#include "tests/dialogs/dialog_fixture.h"

namespace pellan::dialog_test {
namespace {

class ConfigDialogTest : public ::testing::TestWithParam<PluginCase> {
protected:
    const PluginCase& Plugin() const { return GetParam(); }
    std::string IniPath() const { return folder_.File("pellan_tvp.ini"); }
    TempDir folder_;
};

// The comment editor's template 102 is checked only for plug-ins that use USER blocks; every
// plug-in is checked for its configuration template.
TEST_P(ConfigDialogTest, TheFileCarriesItsTemplatesAsDesigned) {
    ExpectTemplate(Plugin().name, ConfigTemplate(Plugin()));
    if (Plugin().UsesUserBlocks()) ExpectTemplate(Plugin().name, kCommentEditor102);
}

// Stored values in range and out of range; Cancel after the first opening, the close box after
// the second, both after changing the controls.
TEST_P(ConfigDialogTest, OpensOnTheStoredValuesAndCancelOrTheCloseBoxChangeNothing) {
    // Even openings leave with Cancel and odd ones with the close box: opening 0 uses Cancel,
    // opening 1 the close box, and so on.
    for (std::size_t i = 0; i < Plugin().config.openings.size(); ++i) {
        const Opening& opening = Plugin().config.openings[i];
        bool closeBox = i % 2 == 1;
        SCOPED_TRACE(opening.lines + (closeBox ? ", close box" : ", Cancel"));
        // Each opening gets its own folder, settings file and loaded copy, so values stored or
        // kept in memory by one opening cannot leak into the next.
        TempDir folder;
        std::string ini = folder.File("pellan_tvp.ini");
        WriteFile(ini, Settings(Plugin(), opening.lines));
        auto library = LoadCopy(Plugin().name, folder);
        ASSERT_TRUE(library);
        // Both passes use the same loaded library, so the second pass opens on whatever the first
        // left in memory after leaving without saving.
        for (int pass = 0; pass < 2; ++pass) {
            Appearance seen;
            std::vector<int> checked, changed;
            DialogRun run = RunDialog([&] { return library->ConfigDialog(nullptr); }, [&](LiveDialog& dialog) {
                seen = Observe(dialog);
                checked = dialog.CheckedOf(Plugin().config.choices);
                for (int item : opening.clicks) dialog.Click(item);
                changed = dialog.CheckedOf(Plugin().config.choices);
                LeaveWithoutSaving(dialog, closeBox);
            });
            ASSERT_TRUE(run.appeared);
            ExpectCancelledRun(run);
            ExpectAppearance(seen, ConfigTemplate(Plugin()), checked);
            // The second pass shows that memory kept the values as well.
            EXPECT_EQ(checked, opening.checked) << "pass " << pass;
            // The clicks must really change the checked buttons; otherwise an unchanged settings
            // file would prove nothing about Cancel or the close box.
            EXPECT_NE(changed, checked);
            EXPECT_EQ(ReadText(ini), Settings(Plugin(), opening.lines));
        }
    }
}

TEST_P(ConfigDialogTest, OkStoresTheChoiceAndWritesOnlyThePluginsKeys) {
    // A foreign section is written first so the test can show that OK leaves other plug-ins' keys
    // alone and keeps their place in the file.
    WriteFile(IniPath(), "[other.tvp]\r\nCommentBlt=1\r\n");
    auto library = LoadCopy(Plugin().name, folder_);
    ASSERT_TRUE(library);
    std::vector<int> checked;
    DialogRun run = RunDialog([&] { return library->ConfigDialog(nullptr); }, [&](LiveDialog& dialog) {
        for (int item : Plugin().config.change.clicks) dialog.Click(item);
        checked = dialog.CheckedOf(Plugin().config.choices);
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(run.appeared);
    EXPECT_FALSE(run.outlived);
    EXPECT_EQ(run.code, kDone);
    EXPECT_EQ(checked, Plugin().config.change.checked);
    // Profile keeps file order, so the foreign section must still come before the plug-in's own
    // section, with its value unchanged.
    Profile expected = {{"other.tvp", {{"CommentBlt", "1"}}}, {Plugin().Section(), Plugin().config.change.written}};
    EXPECT_EQ(ParseProfile(ReadText(IniPath())), expected);

    // The new values are in effect: the dialog opens on them; OK again writes them unchanged.
    std::vector<int> reopened;
    // The same library is opened again without reloading, so the checked buttons must come from
    // what OK kept in memory, and a second OK must rewrite the identical file.
    run = RunDialog([&] { return library->ConfigDialog(nullptr); }, [&](LiveDialog& dialog) {
        reopened = dialog.CheckedOf(Plugin().config.choices);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(run.code, kDone);
    EXPECT_EQ(reopened, Plugin().config.change.checked);
    EXPECT_EQ(ParseProfile(ReadText(IniPath())), expected);
}

TEST_P(ConfigDialogTest, OkWithoutChangesCreatesTheFileWithTheDefaults) {
    auto library = LoadCopy(Plugin().name, folder_);
    ASSERT_TRUE(library);
    DialogRun run = RunDialog([&] { return library->ConfigDialog(nullptr); }, [&](LiveDialog& dialog) { dialog.Click(IDOK); });
    EXPECT_EQ(run.code, kDone);
    ASSERT_TRUE(fs::exists(IniPath()));
    // With no file beforehand, exactly one section must appear. Only the key names are compared,
    // in the order of change.written; their default values are not checked here.
    Profile written = ParseProfile(ReadText(IniPath()));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].first, Plugin().Section());
    std::vector<std::string> keys;
    for (const auto& [key, value] : written[0].second) keys.push_back(key);
    std::vector<std::string> expectedKeys;
    for (const auto& [key, value] : Plugin().config.change.written) expectedKeys.push_back(key);
    EXPECT_EQ(keys, expectedKeys);
}

// OK over a settings file that cannot be written (a folder in its place) is not saved: 6, and
// the folder stays as it was.
TEST_P(ConfigDialogTest, OkWhenTheSettingsCannotBeWrittenIsNotSaved) {
    // A directory at the settings path makes the write fail. The dialog still shows, OK answers 6
    // (kCancelled), and the directory must stay empty.
    fs::create_directory(IniPath());
    auto library = LoadCopy(Plugin().name, folder_);
    ASSERT_TRUE(library);
    DialogRun run = RunDialog([&] { return library->ConfigDialog(nullptr); }, [&](LiveDialog& dialog) { dialog.Click(IDOK); });
    EXPECT_TRUE(run.appeared);
    EXPECT_EQ(run.code, kCancelled);
    EXPECT_TRUE(fs::is_directory(IniPath()));
    EXPECT_TRUE(fs::is_empty(IniPath()));
}

// DialogBoxParamA gives 0 for an owner that is no window (and -1 for every other failure); the
// export hands its value on unchanged, and nothing is written.
TEST_P(ConfigDialogTest, AnOwnerThatIsNoWindowGivesWhatTheDialogCallGives) {
    auto library = LoadCopy(Plugin().name, folder_);
    ASSERT_TRUE(library);
    // The handle names no window, so the dialog never appears and the handler never runs; the
    // export must pass on the 0 from the dialog call and write no settings file.
    DialogRun run = RunDialog([&] { return library->ConfigDialog(reinterpret_cast<void*>(0x7FFF0001)); },
                              [&](LiveDialog& dialog) { dialog.Click(IDCANCEL); });
    EXPECT_FALSE(run.appeared);
    EXPECT_EQ(run.code, 0);
    EXPECT_FALSE(fs::exists(IniPath()));
}

INSTANTIATE_TEST_SUITE_P(Plugins, ConfigDialogTest, ::testing::ValuesIn(AllPlugins()), ParamName);

TEST(SharedSettingsFile, EachPluginWritesOnlyItsOwnSection) {
    TempDir folder;
    std::string ini = folder.File("pellan_tvp.ini");
    // The two plug-ins share one settings file. varesk's CommentBlt values 0, 1 and 2 map to
    // controls 1003, 1004 and 1005.
    WriteFile(ini, "[kolbrin.tvp]\r\nCommentBlt=2\r\n[varesk.tvp]\r\nCommentBlt=1\r\n");
    auto varesk = LoadCopy("varesk", folder);
    auto kolbrin = LoadCopy("kolbrin", folder);
    ASSERT_TRUE(varesk && kolbrin);
    const std::vector<Choice>& choices = PluginNamed("varesk").config.choices;  // kolbrin's too

    std::vector<int> vareskOpened;
    DialogRun run = RunDialog([&] { return varesk->ConfigDialog(nullptr); }, [&](LiveDialog& dialog) {
        vareskOpened = dialog.CheckedOf(choices);
        // Stored CommentBlt=1 opens varesk on 1004; clicking 1003 selects value 0, which OK writes
        // while kolbrin's section keeps its 2.
        dialog.Click(1003);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(run.code, kDone);
    EXPECT_EQ(vareskOpened, std::vector<int>{1004});
    EXPECT_EQ(ParseProfile(ReadText(ini)),
              (Profile{{"kolbrin.tvp", {{"CommentBlt", "2"}}}, {"varesk.tvp", {{"CommentBlt", "0"}}}}));

    std::vector<int> kolbrinOpened;
    run = RunDialog([&] { return kolbrin->ConfigDialog(nullptr); }, [&](LiveDialog& dialog) {
        // kolbrin's stored value 2 must check 1005, showing that varesk's save left kolbrin's
        // section intact; Cancel then writes nothing.
        kolbrinOpened = dialog.CheckedOf(choices);
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(run.code, kCancelled);
    EXPECT_EQ(kolbrinOpened, std::vector<int>{1005});
}

}  // namespace
}  // namespace pellan::dialog_test
