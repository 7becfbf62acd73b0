// Skarn with ZeroDelete on, listing replays while a game writes them: another process creates
// replays one after another, each written right after its creation, while this one asks
// IsSupported of each as soon as it appears and for as long as it is empty. No replay may be
// lost: each is kept while it is fresh and while the game holds it open. Linux only.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "tests/exports/export_fixture.h"
#include "tools/sample_set.h"

namespace pellan::exports_test {
namespace {

constexpr int kReplays = 1000;
constexpr std::string_view kReplayBytes = "replay bytes";

std::string ReplayPath(const TempDir& folder, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "replay%04d.rep", index);
    return folder.File(name);
}

// The game: creates each replay, optionally dates it back at once (as a copy that keeps its
// times would; then only the open descriptor shows that it is in use), and writes it.
[[noreturn]] void WriteReplays(const TempDir& folder, bool datedBack) {
    const struct timespec longAgo[2] = {{samples::UtcSeconds(2024, 1, 2, 3, 4), 0},
                                        {samples::UtcSeconds(2024, 1, 2, 3, 4), 0}};
    for (int i = 0; i < kReplays; ++i) {
        int fd = ::open(ReplayPath(folder, i).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) ::_exit(1);
        if (datedBack && ::futimens(fd, longAgo) != 0) ::_exit(2);
        if (::write(fd, kReplayBytes.data(), kReplayBytes.size()) != ssize_t(kReplayBytes.size())) ::_exit(3);
        ::close(fd);
    }
    ::_exit(0);
}

TEST(SkarnZeroDelete, LosesNoReplayThatAGameIsWriting) {
    TempDir plugin;
    plugin.WriteText("pellan_tvp.ini", "[Skarn.tvp]\r\nZeroDelete=1\r\n");
    std::unique_ptr<PluginLibrary> library = LoadPluginCopy(plugin, PluginNamed("Skarn"));
    for (bool datedBack : {false, true}) {
        SCOPED_TRACE(datedBack ? "each replay dated back on creation" : "each replay as created");
        TempDir folder;
        pid_t game = ::fork();
        ASSERT_GE(game, 0);
        if (game == 0) WriteReplays(folder, datedBack);
        const std::time_t deadline = std::time(nullptr) + 60;
        int lost = 0, seenEmpty = 0;
        for (int i = 0; i < kReplays && std::time(nullptr) < deadline; ++i) {
            const std::string path = ReplayPath(folder, i);
            bool appeared = false;
            // List it until it holds its bytes; a replay that appeared and then vanished is lost.
            while (std::time(nullptr) < deadline) {
                library->IsSupported(path.c_str(), 0);
                struct stat st;
                if (::lstat(path.c_str(), &st) != 0) {
                    if (appeared) {
                        ++lost;
                        break;
                    }
                    continue;
                }
                appeared = true;
                if (st.st_size > 0) break;
                ++seenEmpty;
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game could not write its replays";
        EXPECT_EQ(lost, 0);
        int whole = 0;
        for (int i = 0; i < kReplays; ++i) {
            std::error_code error;
            if (fs::exists(ReplayPath(folder, i), error) &&
                testing::ReadText(ReplayPath(folder, i)) == kReplayBytes)
                ++whole;
        }
        EXPECT_EQ(whole, kReplays);
        // The listing met replays while they were still empty: the race was run.
        EXPECT_GT(seenEmpty, 0);
    }
}

}  // namespace
}  // namespace pellan::exports_test
