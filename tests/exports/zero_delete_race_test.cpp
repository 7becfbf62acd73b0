// Skarn with ZeroDelete on, listing replays while a game writes them: another process creates
// replays one after another, each written right after its creation, while this one asks
// IsSupported of each from before it appears until the game has written it. No replay may be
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

// The game: for each replay, on the listing's word, creates it, optionally dates it back at
// once (as a copy that keeps its times would; then only its open descriptor shows that it is in
// use), takes a moment, writes it, closes it and says so.
[[noreturn]] void WriteReplays(const TempDir& folder, bool datedBack, int go, int done) {
    const struct timespec longAgo[2] = {{samples::UtcSeconds(2024, 1, 2, 3, 4), 0},
                                        {samples::UtcSeconds(2024, 1, 2, 3, 4), 0}};
    const struct timespec moment = {0, 200000};
    char byte;
    for (int i = 0; i < kReplays; ++i) {
        if (::read(go, &byte, 1) != 1) ::_exit(1);
        int fd = ::open(ReplayPath(folder, i).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) ::_exit(2);
        if (datedBack && ::futimens(fd, longAgo) != 0) ::_exit(3);
        ::nanosleep(&moment, nullptr);
        if (::write(fd, kReplayBytes.data(), kReplayBytes.size()) != ssize_t(kReplayBytes.size())) ::_exit(4);
        ::close(fd);
        if (::write(done, &byte, 1) != 1) ::_exit(5);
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
        int go[2], done[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe2(done, O_NONBLOCK), 0);
        pid_t game = ::fork();
        ASSERT_GE(game, 0);
        if (game == 0) WriteReplays(folder, datedBack, go[0], done[1]);
        ::close(go[0]);
        ::close(done[1]);
        int seenEmpty = 0;
        const std::time_t deadline = std::time(nullptr) + 60;
        for (int i = 0; i < kReplays && std::time(nullptr) < deadline; ++i) {
            const std::string path = ReplayPath(folder, i);
            char byte = 1;
            ASSERT_EQ(::write(go[1], &byte, 1), 1);
            // The listing meets the replay as soon as it is there, until the game is done with it.
            while (::read(done[0], &byte, 1) != 1 && std::time(nullptr) < deadline) {
                library->IsSupported(path.c_str(), 0);
                struct stat st;
                if (::lstat(path.c_str(), &st) == 0 && st.st_size == 0) ++seenEmpty;
            }
        }
        ::close(go[1]);
        ::close(done[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game could not write its replays";
        int whole = 0;
        for (int i = 0; i < kReplays; ++i) {
            std::error_code error;
            if (fs::exists(ReplayPath(folder, i), error) && testing::ReadText(ReplayPath(folder, i)) == kReplayBytes)
                ++whole;
        }
        EXPECT_EQ(whole, kReplays);
        // The listing met replays while they were still empty: the race was run.
        EXPECT_GT(seenEmpty, 0);
    }
}

}  // namespace
}  // namespace pellan::exports_test
