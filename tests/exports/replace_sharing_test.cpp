// Windows only: a save while another program holds the replay open. A program that lets others
// write and delete (a viewer, an indexer, a virus scanner) does not stop the save; one that
// denies writing does, at once; one that denies deleting does after about a second of retries,
// or not at all when it lets go within that second. The replay keeps every byte when the save
// fails, and no temporary file is left.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/file_pieces.h"
#include "platform/files.h"
#include "tests/support/test_support.h"

namespace pellan {
namespace {

struct Release {
    HANDLE held;
    DWORD afterMs;
};

DWORD WINAPI ReleaseLater(void* argument) {
    auto* release = static_cast<Release*>(argument);
    Sleep(release->afterMs);
    CloseHandle(release->held);
    return 0;
}

bool Save(const std::string& path, const testing::Bytes& bytes) {
    PieceList contents;
    contents.Add(ByteView(bytes.data(), bytes.size()));
    return platform::CanOpenForWriting(path) && platform::ReplaceFileContents(path, nullptr, contents);
}

TEST(ReplaceWhileHeld, EachSharingModeOfASecondHandle) {
    struct Case {
        const char* name;
        DWORD share;
        int releaseAfterMs;  // -1: held until the save returns
        bool saved;
    };
    const Case cases[] = {
        {"no sharing", 0, -1, false},
        {"read sharing", FILE_SHARE_READ, -1, false},
        {"read and write sharing", FILE_SHARE_READ | FILE_SHARE_WRITE, -1, false},
        {"read and write sharing, let go soon", FILE_SHARE_READ | FILE_SHARE_WRITE, 300, true},
        {"all sharing", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, -1, true},
    };
    const testing::Bytes oldBytes = testing::BytesOf("old replay bytes");
    const testing::Bytes newBytes = testing::BytesOf("new replay bytes, longer");
    for (const Case& c : cases) {
        testing::TempDir dir;
        const std::string path = dir.Write("varesk_01.rpy", oldBytes);
        HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << c.name;
        Release release{held, DWORD(c.releaseAfterMs)};
        HANDLE releaser = c.releaseAfterMs >= 0 ? CreateThread(nullptr, 0, ReleaseLater, &release, 0, nullptr) : nullptr;
        const bool saved = Save(path, newBytes);
        if (releaser) {
            WaitForSingleObject(releaser, INFINITE);
            CloseHandle(releaser);
        } else {
            CloseHandle(held);
        }
        EXPECT_EQ(saved, c.saved) << c.name;
        EXPECT_EQ(testing::ReadFile(path), saved ? newBytes : oldBytes) << c.name;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"varesk_01.rpy"}) << c.name;
    }
}

// The branch taken when ReplaceFileA fails: the hidden temporary file moved over the replay must
// leave the replay with its own attributes, and nothing of the temporary file behind.
TEST(ReplaceWhileHeld, TheMoveFallbackKeepsTheReplaysAttributes) {
    struct Case {
        const char* name;
        DWORD replay;  // the replay's attributes before the save
    };
    const Case cases[] = {
        {"normal", FILE_ATTRIBUTE_NORMAL},
        {"hidden", FILE_ATTRIBUTE_HIDDEN},
        {"read-only and hidden", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN},
    };
    const testing::Bytes newBytes = testing::BytesOf("new replay bytes");
    for (const Case& c : cases) {
        testing::TempDir dir;
        const std::string path = dir.Write("varesk_01.rpy", testing::BytesOf("old replay bytes"));
        const std::string temp = dir.Write("varesk_01.rpy.pellan-save-1", newBytes);
        ASSERT_TRUE(SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_HIDDEN)) << c.name;
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.replay)) << c.name;
        EXPECT_TRUE(platform::MoveTempIntoPlace(temp, path)) << c.name;
        const DWORD after = GetFileAttributesA(path.c_str());
        // The attributes a user sees (the archive bit is the system's to set on any write).
        const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
        EXPECT_EQ(after & kept, c.replay & kept) << c.name;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(testing::ReadFile(path), newBytes) << c.name;
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"varesk_01.rpy"}) << c.name;
    }
}

}  // namespace
}  // namespace pellan
