// Windows only: a save's temporary and backup names are short (".pellan-" and four letters or
// digits, then ".tmp" or ".bak"), so a replay whose path is near MAX_PATH can still be saved; one
// whose temporary path the ANSI calls refuse for its length is not saved, says PathTooLong and
// keeps every byte, with nothing left beside it. Whether a refusal was for the length is told
// by the error, or by the path's length in UTF-16 units, never in bytes: a Japanese folder
// takes two bytes a character.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_pieces.h"
#include "platform/files.h"
#include "platform/save_temp_name.h"
#include "tests/support/save_outcome_words.h"
#include "tests/support/test_support.h"
#include "tests/support/win_call_faults.h"

namespace pellan {
namespace {

using platform::SaveOutcome;
using testing::Said;
using testing::ScopedWinCallHook;
using testing::WinCall;
using testing::WinCallAnswer;

// Nested folders under base, each name made of unit (one character, one or two bytes), until
// the path holds exactly `characters` characters (base alone when it is as long already); the
// deepest one's path.
std::string FolderOf(std::string folder, const std::string& unit, std::size_t characters) {
    const std::size_t base = folder.size();  // base is ASCII
    std::size_t now = base;
    while (now + 1 < characters) {
        std::size_t take = std::min<std::size_t>(100, characters - now - 1);
        // Never leave one character: no further folder (a separator and a name) could take it.
        if (characters - now - 1 - take == 1) --take;
        std::string name;
        for (std::size_t i = 0; i < take; ++i) name += unit;
        folder += "\\" + name;
        now += 1 + take;
        EXPECT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << GetLastError();
    }
    EXPECT_EQ(now, std::max(base, characters)) << "the folder's path is not as long as the case needs";
    return folder;
}

const std::string kTempName = platform::SaveTempName(0, 4) + ".tmp";
const std::string kKatakanaA = "\x83\x41";  // "ア" in Shift-JIS

struct Case {
    const char* what;
    std::string unit;         // the character the folders are named with
    std::size_t folderChars;  // the folder's length in characters
    std::string replayName;
    DWORD createError;  // CreateFileA of the temporary file fails with it (0: as the system answers)
    const char* said;
};

TEST(LongPathSave, TheShortNameFitsAndATooLongPathIsTold) {
    const std::string longName = "Skarn_long_name_01.rep";  // longer than the temporary name
    const std::vector<Case> cases = {
        {"a replay path of MAX_PATH - 1", "d", MAX_PATH - 2 - longName.size(), longName, 0, "saved"},
        {"a temporary path well inside the limit", "d", MAX_PATH - 12 - kTempName.size(), "a.rep", 0, "saved"},
        {"a temporary path well past the limit", "d", MAX_PATH - 8, "a.rep", 0, "path too long"},
        {"a Japanese folder: more bytes than MAX_PATH, fewer characters", kKatakanaA, 200, "a.rep", 0, "saved"},
        // The reason of a refusal the system gives on a short path.
        {"the system says the name is too long", "d", 40, "a.rep", ERROR_FILENAME_EXCED_RANGE, "path too long"},
        {"access denied on a short path", "d", 40, "a.rep", ERROR_ACCESS_DENIED, "failed"},
        {"access denied under a Japanese folder of 400 bytes", kKatakanaA, 200, "a.rep", ERROR_ACCESS_DENIED, "failed"},
    };
    const testing::Bytes before = testing::BytesOf("old replay bytes");
    const std::string after = "new replay bytes";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        const std::string folder = FolderOf(dir.path(), c.unit, c.folderChars);
        const std::string path = folder + "\\" + c.replayName;
        testing::WriteFile(path, before);
        ScopedWinCallHook hook([&](const WinCall& call) {
            const bool temp = std::string(call.name) == "CreateFile" && std::string(call.path) != path;
            return WinCallAnswer{temp ? c.createError : 0};
        });
        platform::FileReader source;
        ASSERT_TRUE(source.Open(path));
        PieceList pieces;
        pieces.Add(ViewOf(after));
        EXPECT_STREQ(Said(platform::RewriteReplayFile(path, source, pieces, platform::KeptTime::Now)), c.said);
        source.Close();
        EXPECT_EQ(testing::ReadFile(path), c.said == std::string("saved") ? testing::BytesOf(after) : before);
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        EXPECT_EQ(names, std::vector<std::string>{c.replayName});
    }
}

}  // namespace
}  // namespace pellan
