// A save's temporary file has a short name of its own (".pellan-" and six letters or digits), so
// a replay whose path is near PATH_MAX, or whose name is near NAME_MAX, can still be saved; one
// whose temporary path would still pass PATH_MAX is refused with the reason told, every byte
// kept and nothing left beside it. Both ways of making the temporary file are run: unnamed
// (O_TMPFILE, named just before the rename) and named from the start. The warning the editors
// share says why a save did not happen when the user could not know it.
#include <limits.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "contract/host_contract.h"
#include "fake_dialog_view.h"
#include "dialogs/comment_editor.h"
#include "dialogs/save_refusal.h"
#include "platform/save_temp_name.h"
#include "tests/support/sys_call_faults.h"
#include "tests/support/test_support.h"
#include "tools/replay_builder.h"

namespace pellan {
namespace {

constexpr ReplayFormat kFormat{"vrsk", BlockTail::NulAndZero, BlockTail::NulAndZero};
constexpr std::size_t kLongestPath = PATH_MAX - 1;  // PATH_MAX counts the closing NUL

TEST(SaveTempNames, AreShortAndKnownForASavesLeftovers) {
    struct Case {
        std::uint32_t number;
        int width;
        const char* name;
    };
    const Case made[] = {
        {0, 4, ".pellan-0000"}, {35, 4, ".pellan-000z"}, {36, 1, ".pellan-10"},
        {36u * 36 * 36 * 36 - 1, 4, ".pellan-zzzz"}, {36u * 36 * 36 * 36, 4, ".pellan-10000"},  // never cut
    };
    for (const Case& c : made) {
        EXPECT_EQ(platform::SaveTempName(c.number, c.width), c.name);
        EXPECT_TRUE(platform::IsSaveTempName(c.name)) << c.name;
    }
    struct Known {
        const char* name;
        bool leftover;
    };
    const Known known[] = {
        {".pellan-k3x9q2", true},
        {".pellan-00z1.tmp", true},
        {".pellan-00z1.bak", true},
        {".varesk_01.rpy.pellan-save-123456", true},  // the longer name of earlier versions
        {".varesk_01.rpy.pellan-save-987654321.tmp", true},
        {"pellan-k3x9q2", false},  // no leading dot: an ordinary file
        {"varesk_01.rpy.pellan-save-1", false},
        {".pellanx", false},
        {".pellan", false},
        {"varesk_01.rpy", false},
        {"", false},
    };
    for (const Known& k : known) EXPECT_EQ(platform::IsSaveTempName(k.name), k.leftover) << k.name;
}

// Every editor tells the user why a save did not happen when the user could not know it: the
// file changed meanwhile, or its path is too long; a plain failure (read-only, locked) says
// nothing, as it always has.
TEST(SaveRefusal, EachOutcomeIsToldOnlyWhenTheUserCouldNotKnowIt) {
    struct Case {
        platform::SaveOutcome outcome;
        std::string_view told;  // empty: no warning
    };
    const Case cases[] = {
        {platform::SaveOutcome::Saved, {}},
        {platform::SaveOutcome::Failed, {}},
        {platform::SaveOutcome::ChangedMeanwhile, kChangedMeanwhileText},
        {platform::SaveOutcome::PathTooLong, kPathTooLongText},
    };
    for (const Case& c : cases) {
        testing::FakeDialogView view;
        TellWhyNotSaved(view, c.outcome);
        const std::vector<std::string> expected =
            c.told.empty() ? std::vector<std::string>{}
                           : std::vector<std::string>{std::string(kNotSavedCaption) + ": " + std::string(c.told)};
        EXPECT_EQ(view.warnings, expected) << int(c.outcome);
    }
}

// The unnamed temporary file is refused ("no unnamed files here") when the parameter says so.
bool gNoUnnamed = false;
bool RefuseUnnamed(const char* call) {
    if (!gNoUnnamed || std::strcmp(call, "open-unnamed") != 0) return false;
    errno = EOPNOTSUPP;
    return true;
}

// Makes nested folders under base so that the deepest one's path is exactly length bytes.
std::string FolderOfLength(const std::string& base, std::size_t length) {
    std::string folder = base;
    while (length - folder.size() > 2 * 201) folder += "/" + std::string(200, 'd');
    const std::size_t left = length - folder.size();  // two more folders take it
    folder += "/" + std::string(left / 2 - 1, 'e');
    folder += "/" + std::string(length - folder.size() - 1, 'f');
    std::filesystem::create_directories(folder);
    return folder;
}

class LongPathSave : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        gNoUnnamed = GetParam();
        testing::SetSysCallFaultHook(RefuseUnnamed);
    }
    void TearDown() override { testing::SetSysCallFaultHook(nullptr); }
    testing::TempDir dir;
};

TEST_P(LongPathSave, SavesWhenTheShortNameFitsAndOtherwiseSaysThePathIsTooLong) {
    const samples::Bytes before = samples::BuildReplay(samples::ReplayOf("vrsk", "BODY", {samples::Comment("old", 1)}));
    const samples::Bytes after = samples::BuildReplay(samples::ReplayOf("vrsk", "BODY", {samples::Comment("new", 1)}));
    const std::string base = std::filesystem::canonical(dir.Path()).string();
    const std::string tempName = platform::SaveTempName(0, 6);
    struct Case {
        const char* what;
        std::size_t folderLength;
        std::string replayName;
        bool saved;
    };
    const std::string fifteen = "varesk_0000.rpy";
    const std::vector<Case> cases = {
        // The replay's path is at the limit; its name is longer than the temporary one.
        {"a path of PATH_MAX - 1", kLongestPath - 1 - fifteen.size(), fifteen, true},
        {"the temporary path just at the limit", kLongestPath - 1 - tempName.size(), "a.rpy", true},
        {"a name near NAME_MAX", 200, std::string(NAME_MAX - 4, 'n') + ".rpy", true},
        {"the temporary path one past the limit", kLongestPath - tempName.size(), "a.rpy", false},
        {"a short name at the limit", kLongestPath - 1 - 5, "a.rpy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = FolderOfLength(base + "/" + std::to_string(&c - cases.data()), c.folderLength);
        ASSERT_EQ(folder.size(), c.folderLength);
        const std::string path = folder + "/" + c.replayName;
        ASSERT_LE(path.size(), kLongestPath);
        testing::WriteFile(path, before);
        CommentEditor editor(path, kFormat);
        testing::FakeDialogView view;
        editor.OnInit(view);
        ASSERT_EQ(view.ItemText(kCommentEditBox).text, "old");
        view.SetItemText(kCommentEditBox, "new");
        EXPECT_TRUE(editor.OnCommand(view, kOkCommand, 0));
        EXPECT_EQ(view.EndCode(), c.saved ? kDone : kCancelled);
        EXPECT_EQ(testing::ReadFile(path), c.saved ? after : before);
        if (c.saved) {
            EXPECT_TRUE(view.warnings.empty());
        } else {
            ASSERT_EQ(view.warnings.size(), 1u);
            EXPECT_EQ(view.warnings[0], std::string(kNotSavedCaption) + ": " + std::string(kPathTooLongText));
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{c.replayName});
    }
}

INSTANTIATE_TEST_SUITE_P(TemporaryFile, LongPathSave, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

}  // namespace
}  // namespace pellan
