// A save that meets a fault at any system call, or is killed at any of them, leaves the replay
// with its old bytes or its new ones, its mode, and no file beside it; and the save is
// reported as done only when the new bytes are in place. Its temporary file lies in the
// replay's own folder, the root of the file system included.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/sys_call_faults.h"
#include "platform/files.h"
#include "platform/save_temp_name.h"
#include "tests/support/test_support.h"
#include "tools/replay_builder.h"
#include "dialogs/comment_file.h"
#include "tests/support/edited_bytes.h"
#include "userblock/replay_comment.h"
#include "util/system_path.h"

namespace pellan {
namespace {

constexpr ReplayFormat kFormat{"vrsk", BlockTail::NulAndZero, BlockTail::NulAndZero};
constexpr mode_t kMode = 0640;

// The calls of one save, counted; the one at failAt fails with EIO (or, with killAt, kills the
// process). With noUnnamed the filesystem "offers no" unnamed temporary file.
struct FaultPlan {
    int failAt = -1;
    int killAt = -1;
    bool noUnnamed = false;
    std::vector<std::string> calls;
};
FaultPlan gPlan;

bool Hook(const char* call) {
    if (gPlan.noUnnamed && std::strcmp(call, "open-unnamed") == 0) {
        errno = EOPNOTSUPP;
        return true;
    }
    const int index = int(gPlan.calls.size());
    gPlan.calls.emplace_back(call);
    if (index == gPlan.killAt) ::raise(SIGKILL);
    if (index != gPlan.failAt) return false;
    errno = EIO;
    return true;
}

class SaveFaultTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        original = samples::BuildReplay(samples::ReplayOf(
            "vrsk", std::string(200000, 'b'), {samples::Summary("sum"), samples::Comment("old")}));
        const ByteView view(original.data(), original.size());
        const MemorySource source(view);
        expected = *testing::EditedBytes(view, CommentEditPieces(source, *ReadReplayHeader(source), kFormat, "new").pieces);
        path = dir.File("varesk_01.rpy");
    }
    void TearDown() override { testing::SetSysCallFaultHook(nullptr); }

    void Restore() {
        testing::WriteFile(path, original);
        ASSERT_EQ(::chmod(path.c_str(), kMode), 0);
    }
    bool SaveWith(FaultPlan plan) {
        gPlan = plan;
        gPlan.noUnnamed = GetParam();
        testing::SetSysCallFaultHook(Hook);
        // As the editor does: the replay opened once, then saved onto that open file.
        OpenedReplay replay;
        std::string shown;
        const CommentLoad load = LoadReplayComment(path, kFormat, replay, shown);
        const bool ok = load == CommentLoad::Found && SaveReplayComment(path, kFormat, replay, "new") == CommentSave::Saved;
        testing::SetSysCallFaultHook(nullptr);
        return ok;
    }
    mode_t Mode() const {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }

    testing::TempDir dir;
    samples::Bytes original, expected;
    std::string path;
};

TEST_P(SaveFaultTest, AFaultAtAnyCallKeepsTheOldBytesOrGivesTheNewOnes) {
    Restore();
    ASSERT_TRUE(SaveWith({}));
    const std::vector<std::string> calls = gPlan.calls;
    ASSERT_GT(calls.size(), 8u);
    // Without these the new bytes cannot be in place: their failure must fail the save.
    const std::set<std::string> essential = {"open-unnamed", "mkstemp", "pread", "write", "fsync", "fchown",
                                             "fchmod", "linkat", "rename-exchange", "realpath", "stat", "fstat",
                                             "lstat"};
    bool exchanged = false;
    for (int i = 0; i < int(calls.size()); ++i) {
        Restore();
        const bool ok = SaveWith({.failAt = i, .calls = {}});
        const std::string& call = calls[std::size_t(i)];
        const std::string what = std::to_string(i) + ": " + call;
        EXPECT_EQ(testing::ReadFile(path), ok ? expected : original) << what;
        EXPECT_EQ(Mode(), kMode) << what;
        std::vector<std::string> names = dir.Names();
        if (exchanged && call == "unlink" && names.size() == 2) {
            // The old replay, swapped out from under the name, could not be removed: it stays
            // under the name of a save's leftover, never as a second replay.
            const std::string& other = names[0] == "varesk_01.rpy" ? names[1] : names[0];
            EXPECT_TRUE(platform::IsSaveTempName(other)) << what;
            EXPECT_EQ(testing::ReadFile(dir.File(other)), original) << what;
            ::unlink(dir.File(other).c_str());
            names = dir.Names();
        }
        EXPECT_EQ(names, std::vector<std::string>{"varesk_01.rpy"}) << what;
        if (!exchanged && essential.count(call)) {
            EXPECT_FALSE(ok) << what;
        }
        // After the swap, the check of the file that came out from under the name (lstat) puts
        // it back when it fails; after that only the removal of the old file and the folder's
        // flush are left: the save stands.
        if (exchanged && call != "lstat") {
            EXPECT_TRUE(ok) << what;
        }
        exchanged = exchanged || call == "rename-exchange";
    }
    EXPECT_TRUE(exchanged);
}

// kill -9 at each call: the replay holds its old bytes or the new ones, and whatever is left
// beside it is named as the leftover of a save. With an unnamed temporary file nothing is left
// unless the kill falls between giving it its name and the rename.
TEST_P(SaveFaultTest, AKillAtAnyCallLeavesOldOrNewBytesAndOnlyNamedLeftovers) {
    Restore();
    ASSERT_TRUE(SaveWith({}));
    const std::vector<std::string> calls = gPlan.calls;
    bool named = GetParam();
    for (int i = 0; i < int(calls.size()); ++i) {
        Restore();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveWith({.killAt = i, .calls = {}});
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string what = std::to_string(i) + ": " + calls[std::size_t(i)];
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what;
        const samples::Bytes now = testing::ReadFile(path);
        EXPECT_TRUE(now == original || now == expected) << what;
        EXPECT_EQ(Mode(), kMode) << what;
        std::vector<std::string> names = dir.Names();
        for (const std::string& name : names)
            if (name != "varesk_01.rpy") {
                EXPECT_TRUE(platform::IsSaveTempName(name)) << what << " left " << name;
                EXPECT_TRUE(named) << what << " left " << name;
                ::unlink(dir.File(name).c_str());
            }
        // From the link to the removal of the old replay swapped out from under the name, a
        // file stands under the leftover's name.
        if (calls[std::size_t(i)] == "linkat") named = true;
        if (calls[std::size_t(i)] == "unlink") named = false;
    }
}

INSTANTIATE_TEST_SUITE_P(TemporaryFile, SaveFaultTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

// Where a save makes its temporary file: the folder of each open and mkstemp template, by call.
std::vector<std::pair<std::string, std::string>> gWatched;
void WatchFolder(const char* call, const char* path) {
    if (std::strcmp(call, "open-unnamed") == 0) gWatched.emplace_back(call, path);
    if (std::strcmp(call, "mkstemp") == 0) gWatched.emplace_back(call, SystemDirectoryPart(path));
}
// Both ways of making the temporary file fail, so that a save writes nothing anywhere.
bool RefuseTemporaryFiles(const char* call) {
    if (std::strcmp(call, "open-unnamed") == 0) {
        errno = EOPNOTSUPP;  // no unnamed files here: the save goes on to a named one
        return true;
    }
    if (std::strcmp(call, "mkstemp") != 0) return false;
    errno = EACCES;
    return true;
}

// The temporary file lies in the replay's own folder, also when that is the root of the file
// system; only a replay named without a folder has its temporary file in the current folder.
// The temporary files are refused, so the replay at the root is never written.
TEST(SaveFolder, TheTemporaryFileLiesInTheReplaysOwnFolderAlsoAtTheRoot) {
    testing::TempDir dir;
    struct Case {
        std::string replay;
        std::string folder;
    };
    const std::vector<Case> cases = {
        {"/pellan-save-folder-test.rep", "/"},
        {dir.File("x.rep"), dir.path()},
        {"pellan-save-folder-test.rep", "."},
    };
    const std::string bytes = "new";
    PieceList pieces;
    pieces.Add(ViewOf(bytes));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        gWatched.clear();
        testing::SetSysCallPathWatch(WatchFolder);
        testing::SetSysCallFaultHook(RefuseTemporaryFiles);
        const bool saved = platform::ReplaceFileContents(c.replay, nullptr, pieces);
        testing::SetSysCallFaultHook(nullptr);
        testing::SetSysCallPathWatch(nullptr);
        EXPECT_FALSE(saved);
        const std::vector<std::pair<std::string, std::string>> expected = {{"open-unnamed", c.folder},
                                                                           {"mkstemp", c.folder}};
        EXPECT_EQ(gWatched, expected);
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pellan
