// A replay's save writes only onto the file the edit opened: another file renamed into place, or
// the file rewritten in place by a second process, before the save or at the last moment (when
// the save swaps the new file in), is left as it stands, and nothing else is left beside it. A
// save that keeps the last-write time keeps it to the nanosecond.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/sys_call_faults.h"
#include "tests/support/test_support.h"

namespace pellan {
namespace {

enum class Change { RenamedIntoPlace, RewrittenLonger, RewrittenSameSize };

const testing::Bytes kOriginal = testing::BytesOf("the replay the editor opened");
const testing::Bytes kLonger = testing::BytesOf("the replay the game wrote meanwhile, longer");
const testing::Bytes kSameSize = testing::BytesOf("THE REPLAY THE EDITOR OPENED");

// What the second process does, and at which call of the save (none: before the save starts).
struct Race {
    std::string path;
    std::string incoming;
    Change change = Change::RenamedIntoPlace;
    const char* atCall = nullptr;
    bool done = false;
};
Race gRace;

// The change, made by another process, as a game or a sync tool would make it.
void ChangeInAnotherProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        bool ok = false;
        if (gRace.change == Change::RenamedIntoPlace) {
            ok = ::rename(gRace.incoming.c_str(), gRace.path.c_str()) == 0;
        } else {
            const testing::Bytes& bytes = gRace.change == Change::RewrittenLonger ? kLonger : kSameSize;
            const int fd = ::open(gRace.path.c_str(), O_WRONLY | O_TRUNC);
            ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
            // A new last write, seconds on, however coarse the file system's clock.
            struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
            ok = ok && ::futimens(fd, times) == 0 && ::close(fd) == 0;
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

bool ChangeAtTheCall(const char* call) {
    if (!gRace.done && gRace.atCall != nullptr && std::strcmp(call, gRace.atCall) == 0) {
        gRace.done = true;
        ChangeInAnotherProcess();
    }
    return false;  // the call itself goes ahead
}

class ReplaySaveIdentityTest : public ::testing::Test {
protected:
    void TearDown() override { testing::SetSysCallFaultHook(nullptr); }

    platform::SaveOutcome SaveWith(Change change, const char* atCall) {
        const std::string path = dir.Write("replay.rep", kOriginal);
        const std::string incoming = change == Change::RenamedIntoPlace ? dir.Write("incoming.rep", kLonger) : "";
        gRace = Race{path, incoming, change, atCall, false};
        platform::FileReader file;
        EXPECT_TRUE(file.Open(path));
        if (atCall == nullptr) ChangeInAnotherProcess();
        PieceList pieces;
        pieces.Add(ByteView(kSameSize.data(), 10));
        pieces.Keep(10, kOriginal.size() - 10);
        testing::SetSysCallFaultHook(ChangeAtTheCall);
        const platform::SaveOutcome saved = platform::RewriteReplayFile(path, file, pieces, platform::KeptTime::Now);
        testing::SetSysCallFaultHook(nullptr);
        EXPECT_TRUE(atCall == nullptr || gRace.done) << "the save never reached " << atCall;
        return saved;
    }

    testing::TempDir dir;
};

TEST_F(ReplaySaveIdentityTest, AnotherReplayUnderTheNameIsLeftAsItStands) {
    struct Case {
        const char* what;
        Change change;
        const char* atCall;
    };
    const std::vector<Case> cases = {
        {"renamed into place before the save", Change::RenamedIntoPlace, nullptr},
        {"rewritten in place, longer, before the save", Change::RewrittenLonger, nullptr},
        {"rewritten in place, same size, before the save", Change::RewrittenSameSize, nullptr},
        {"renamed into place while the new file is written", Change::RenamedIntoPlace, "fsync"},
        {"renamed into place just before the swap", Change::RenamedIntoPlace, "rename-exchange"},
        {"rewritten in place, longer, just before the swap", Change::RewrittenLonger, "rename-exchange"},
        {"rewritten in place, same size, just before the swap", Change::RewrittenSameSize, "rename-exchange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SaveWith(c.change, c.atCall), platform::SaveOutcome::ChangedMeanwhile);
        const testing::Bytes& standing = c.change == Change::RewrittenSameSize ? kSameSize : kLonger;
        EXPECT_EQ(testing::ReadFile(gRace.path), standing);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"replay.rep"});
        std::filesystem::remove(gRace.path);
    }
}

TEST_F(ReplaySaveIdentityTest, TheLastWriteTimeIsKeptWhenAsked) {
    for (platform::KeptTime kept : {platform::KeptTime::LastWriteTime, platform::KeptTime::Now}) {
        const std::string path = dir.Write("replay.rep", kOriginal);
        // 2005-01-31 12:00:00.123456789 UTC: a date that a version table tells from today.
        const struct timespec then = {1107172800, 123456789};
        const struct timespec times[2] = {then, then};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        platform::FileReader file;
        ASSERT_TRUE(file.Open(path));
        PieceList pieces;
        pieces.Add(ByteView(kLonger.data(), kLonger.size()));
        ASSERT_EQ(platform::RewriteReplayFile(path, file, pieces, kept), platform::SaveOutcome::Saved);
        EXPECT_EQ(testing::ReadFile(path), kLonger);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        const bool same = st.st_mtim.tv_sec == then.tv_sec && st.st_mtim.tv_nsec == then.tv_nsec;
        EXPECT_EQ(same, kept == platform::KeptTime::LastWriteTime);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"replay.rep"});
    }
}

}  // namespace
}  // namespace pellan
