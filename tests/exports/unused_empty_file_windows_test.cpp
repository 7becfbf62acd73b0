// Windows only: platform::DeleteUnusedEmptyFile against the platform layer itself. An empty file
// unwritten for a while goes; one with bytes or a recent write stays, and so does a name that is
// one of several hard links to the file, through which a game may still write it (here its
// slot.dat); once the other link is gone, the name alone is deleted as any other.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/test_support.h"

namespace pellan {
namespace {

// Sets the last-write time of path to secondsFromNow from now.
void SetLastWrite(const std::string& path, int secondsFromNow) {
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks;
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    ticks.QuadPart += std::int64_t(secondsFromNow) * 10000000;
    FILETIME when{ticks.LowPart, ticks.HighPart};
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &when));
    CloseHandle(file);
}

TEST(DeleteUnusedEmptyFile, DeletesOnlyAnEmptyFileUnwrittenForAWhileWithNoOtherLink) {
    struct Case {
        const char* what;
        std::size_t bytes;
        int lastWrite;
        bool linked;  // slot.dat is a second link to the file
        bool deleted;
    };
    const Case cases[] = {
        {"empty, last written an hour ago", 0, -3600, false, true},
        {"empty, just written", 0, -2, false, false},
        {"one byte, last written an hour ago", 1, -3600, false, false},
        {"empty, last written an hour ago, also named slot.dat", 0, -3600, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        const std::string replay = dir.Write("replay001.rep", testing::Bytes(c.bytes, 'x'));
        const std::string slot = dir.File("slot.dat");
        if (c.linked) ASSERT_TRUE(CreateHardLinkA(slot.c_str(), replay.c_str(), nullptr)) << GetLastError();
        SetLastWrite(replay, c.lastWrite);
        EXPECT_EQ(platform::DeleteUnusedEmptyFile(replay), c.deleted);
        EXPECT_EQ(GetFileAttributesA(replay.c_str()) == INVALID_FILE_ATTRIBUTES, c.deleted);
        if (c.linked) {
            testing::WriteFile(slot, std::string_view("saved game"));
            EXPECT_EQ(testing::ReadText(replay), "saved game");
            testing::WriteFile(slot, std::string_view());
            SetLastWrite(replay, c.lastWrite);
            ASSERT_TRUE(DeleteFileA(slot.c_str()));
            EXPECT_TRUE(platform::DeleteUnusedEmptyFile(replay)) << "the only name left";
            EXPECT_EQ(dir.Names(), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace pellan
