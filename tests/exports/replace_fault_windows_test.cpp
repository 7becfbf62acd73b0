// Windows only: a save whose replace fails at any of its calls, with the errors and the states
// that Windows documents for ReplaceFileA, keeps the old replay or puts the new one under its
// name, byte for byte, says Saved only for the new one and leaves nothing beside it; a file that
// changed under the name just before the replace is left alone; a kept last-write time is kept.
// The calls fail through tests/support/win_call_faults.cpp, linked in place of the product's.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/file_pieces.h"
#include "platform/files.h"
#include "platform/save_temp_name.h"
#include "tests/support/save_outcome_words.h"
#include "tests/support/test_support.h"
#include "tests/support/win_call_faults.h"
#include "util/system_path.h"

namespace pellan {
namespace {

using platform::KeptTime;
using platform::SaveOutcome;
using testing::Said;
using testing::Bytes;
using testing::ReplacedFile;
using testing::ScopedWinCallHook;
using testing::WinCall;
using testing::WinCallAnswer;

constexpr char kName[] = "Skarn_01.rep";
const std::string kOldHead = "old head|";
const std::string kNewHead = "NEW HEAD, longer|";
const std::string kBody(70000, 'b');  // kept from the open replay, more than one copy chunk

Bytes OldBytes() { return testing::BytesOf(kOldHead + kBody); }
Bytes NewBytes() { return testing::BytesOf(kNewHead + kBody); }

// What stands under path, in a word, so that a failure says it: "old", "new", "missing" or
// "other".
std::string Content(const std::string& path) {
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return "missing";
    const Bytes bytes = testing::ReadFile(path);
    return bytes == OldBytes() ? "old" : bytes == NewBytes() ? "new" : "other";
}

bool Named(const char* path, const char* ending) {
    const std::string name(FileNamePart(path ? path : ""));
    const std::string end(ending);
    return platform::IsSaveTempName(name) && name.size() > end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
}
bool IsTemp(const char* path) { return Named(path, ".tmp"); }
bool IsBackup(const char* path) { return Named(path, ".bak"); }
bool Is(const WinCall& call, const char* name) { return std::string(call.name) == name; }

std::optional<std::int64_t> LastWrite(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return std::int64_t((std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                        data.ftLastWriteTime.dwLowDateTime);
}

// A versus replay in a folder of its own, and the save an editor makes of it: a new head over
// the body kept from the open replay.
struct Replay {
    testing::TempDir dir;
    std::string path;

    explicit Replay(DWORD attributes = FILE_ATTRIBUTE_NORMAL) : path(dir.Write(kName, OldBytes())) {
        EXPECT_TRUE(SetFileAttributesA(path.c_str(), attributes));
    }
    static PieceList Edit() {
        PieceList pieces;
        pieces.Add(ByteView(reinterpret_cast<const std::uint8_t*>(kNewHead.data()), kNewHead.size()));
        pieces.Keep(kOldHead.size(), kBody.size());
        return pieces;
    }
    // The platform's replace itself, also for a read-only replay, which the editor's save
    // refuses before it.
    SaveOutcome Replace(KeptTime time = KeptTime::Now) const {
        platform::FileReader source;
        if (!source.Open(path)) return SaveOutcome::Failed;
        const platform::FileIdentity opened = source.Identity();
        return platform::ReplaceWithPieces(path, &source, Edit(), platform::ReplaceRules{&opened, time});
    }
    // The editor's save: the checks of files.cpp first.
    SaveOutcome Rewrite(KeptTime time = KeptTime::Now) const {
        platform::FileReader source;
        if (!source.Open(path)) return SaveOutcome::Failed;
        return platform::RewriteReplayFile(path, source, Edit(), time);
    }
    std::vector<std::string> Others() const {
        std::vector<std::string> others;
        for (const std::string& name : dir.Names())
            if (name != kName) others.push_back(name);
        return others;
    }
};

TEST(ReplaceFailures, EachErrorOfReplaceFileWithEachEndOfTheMove) {
    const DWORD kUnableToRemove = ERROR_UNABLE_TO_REMOVE_REPLACED;   // 1175
    const DWORD kUnableToMove = ERROR_UNABLE_TO_MOVE_REPLACEMENT;    // 1176
    const DWORD kUnableToMove2 = ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;  // 1177
    const DWORD kReadOnlyHidden = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    struct Case {
        const char* name;
        DWORD replaceError;     // 0: ReplaceFileA replaces
        ReplacedFile replaced;  // where the failed ReplaceFileA leaves the replay
        DWORD moveError;        // the move of the temporary file over the name; 0: it moves
        DWORD putBackError = 0;  // the move of the backup back under the name
        DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    };
    const Case cases[] = {
        {"replaced", 0, ReplacedFile::KeepsItsName, 0},
        {"1175, moved", kUnableToRemove, ReplacedFile::KeepsItsName, 0},
        {"1175, not moved", kUnableToRemove, ReplacedFile::KeepsItsName, ERROR_ACCESS_DENIED},
        {"1176 as documented with a backup, moved", kUnableToMove, ReplacedFile::KeepsItsName, 0},
        {"1176 as documented with a backup, not moved", kUnableToMove, ReplacedFile::KeepsItsName, ERROR_ACCESS_DENIED},
        {"1176 with the replay under the backup name, moved", kUnableToMove, ReplacedFile::UnderBackupName, 0},
        {"1176 with the replay under the backup name, not moved", kUnableToMove, ReplacedFile::UnderBackupName,
         ERROR_SHARING_VIOLATION},
        {"1176 with the replay gone, moved", kUnableToMove, ReplacedFile::Removed, 0},
        {"1177, moved", kUnableToMove2, ReplacedFile::UnderBackupName, 0},
        {"1177, not moved", kUnableToMove2, ReplacedFile::UnderBackupName, ERROR_ACCESS_DENIED},
        {"1177, no way back, moved", kUnableToMove2, ReplacedFile::UnderBackupName, 0, ERROR_ACCESS_DENIED},
        {"1177 on a read-only hidden replay, not moved", kUnableToMove2, ReplacedFile::UnderBackupName,
         ERROR_ACCESS_DENIED, 0, kReadOnlyHidden},
        {"1177 on a read-only hidden replay, no way back, moved", kUnableToMove2, ReplacedFile::UnderBackupName, 0,
         ERROR_ACCESS_DENIED, kReadOnlyHidden},
        {"access denied, moved", ERROR_ACCESS_DENIED, ReplacedFile::KeepsItsName, 0},
        {"access denied, not moved", ERROR_ACCESS_DENIED, ReplacedFile::KeepsItsName, ERROR_ACCESS_DENIED},
        {"sharing violation, moved", ERROR_SHARING_VIOLATION, ReplacedFile::KeepsItsName, 0},
        {"sharing violation, not moved", ERROR_SHARING_VIOLATION, ReplacedFile::KeepsItsName, ERROR_SHARING_VIOLATION},
    };
    for (const Case& c : cases) {
        Replay replay(c.attributes);
        std::string backup;
        ScopedWinCallHook hook([&](const WinCall& call) {
            if (Is(call, "ReplaceFile")) {
                backup = call.third ? call.third : "";
                return WinCallAnswer{c.replaceError, c.replaced};
            }
            if (Is(call, "MoveFileEx") && IsTemp(call.path)) return WinCallAnswer{c.moveError};
            if (Is(call, "MoveFileEx") && IsBackup(call.path)) return WinCallAnswer{c.putBackError};
            return WinCallAnswer{};
        });
        const SaveOutcome outcome = replay.Replace();
        const bool newStands = c.replaceError == 0 || c.moveError == 0;
        EXPECT_STREQ(Said(outcome), newStands ? "saved" : "failed") << c.name;
        EXPECT_EQ(Content(replay.path), newStands ? "new" : "old") << c.name;
        const DWORD seen = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
        EXPECT_EQ(GetFileAttributesA(replay.path.c_str()) & seen, c.attributes & seen) << c.name;
        EXPECT_EQ(replay.Others(), std::vector<std::string>{}) << c.name;
        // A leftover of a killed save under this name is one that tvphost skips.
        EXPECT_TRUE(IsBackup(backup.c_str()) && DirectoryPart(backup) == replay.dir.path()) << c.name << ": " << backup;
    }
}

// When nothing can be put under the name any more, whatever holds the replay's bytes stays.
TEST(ReplaceFailures, WhenNothingCanBePutUnderTheNameNoCopyIsDeleted) {
    struct Case {
        const char* name;
        DWORD replaceError;
        ReplacedFile replaced;
        bool oldKept;  // the old replay stands under the backup name
    };
    const Case cases[] = {
        {"1177, no way back", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, ReplacedFile::UnderBackupName, true},
        {"1176 with the replay gone", ERROR_UNABLE_TO_MOVE_REPLACEMENT, ReplacedFile::Removed, false},
    };
    for (const Case& c : cases) {
        Replay replay;
        ScopedWinCallHook hook([&](const WinCall& call) {
            if (Is(call, "ReplaceFile")) return WinCallAnswer{c.replaceError, c.replaced};
            if (Is(call, "MoveFileEx")) return WinCallAnswer{ERROR_ACCESS_DENIED};
            return WinCallAnswer{};
        });
        EXPECT_STREQ(Said(replay.Replace()), "failed") << c.name;
        EXPECT_EQ(Content(replay.path), "missing") << c.name;
        std::vector<std::string> kept;
        for (const std::string& name : replay.Others()) {
            EXPECT_TRUE(platform::IsSaveTempName(name)) << c.name << ": " << name;
            kept.push_back(Content(replay.dir.File(name)));
        }
        // ".bak" sorts before ".tmp".
        const std::vector<std::string> expected = c.oldKept ? std::vector<std::string>{"old", "new"}
                                                            : std::vector<std::string>{"new"};
        EXPECT_EQ(kept, expected) << c.name;
    }
}

// A file written for the first time (a settings file) stood nowhere before: a failed move leaves
// nothing behind.
TEST(ReplaceFailures, AFirstWriteThatCannotBeMovedLeavesNothing) {
    testing::TempDir dir;
    ScopedWinCallHook hook([](const WinCall& call) {
        return WinCallAnswer{Is(call, "MoveFileEx") ? DWORD(ERROR_ACCESS_DENIED) : 0};
    });
    const Bytes bytes = NewBytes();
    PieceList contents;
    contents.Add(ByteView(bytes.data(), bytes.size()));
    EXPECT_FALSE(platform::ReplaceFileContents(dir.File("pellan_tvp.ini"), nullptr, contents));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

// Every call of the save failing in turn (access denied; the save's own retries see the next
// call succeed): the name holds the old or the new replay and Saved says which. Only a failed
// removal, or a failed look at the name before one, may leave a file of the save behind.
TEST(ReplaceFailures, EachCallFailingInTurn) {
    std::vector<std::string> calls;
    {
        Replay replay;
        ScopedWinCallHook hook([&](const WinCall& call) {
            calls.emplace_back(call.name);
            return WinCallAnswer{};
        });
        ASSERT_STREQ(Said(replay.Rewrite()), "saved");
    }
    ASSERT_GE(calls.size(), 6u);
    for (std::size_t failAt = 0; failAt < calls.size(); ++failAt) {
        const std::string what = std::to_string(failAt) + ": " + calls[failAt];
        Replay replay;
        std::size_t index = 0;
        ScopedWinCallHook hook([&](const WinCall&) {
            return WinCallAnswer{index++ == failAt ? DWORD(ERROR_ACCESS_DENIED) : 0};
        });
        const SaveOutcome outcome = replay.Rewrite();
        EXPECT_EQ(Content(replay.path), outcome == SaveOutcome::Saved ? "new" : "old") << what;
        const bool mayLeave = calls[failAt] == "DeleteFile" || calls[failAt] == "GetFileAttributes";
        for (const std::string& name : replay.Others())
            EXPECT_TRUE(mayLeave && platform::IsSaveTempName(name)) << what << " left " << name;
    }
}

// Another file renamed over the replay, or the replay rewritten by another program, after the
// temporary file was written: the save writes nothing onto the name.
TEST(ReplaceRules, AFileChangedJustBeforeTheReplaceIsLeftAlone) {
    const Bytes otherBytes = testing::BytesOf("another program's file");
    struct Case {
        const char* name;
        bool renamed;  // else rewritten in place
    };
    const Case cases[] = {{"another file renamed into place", true}, {"the replay rewritten in place", false}};
    for (const Case& c : cases) {
        Replay replay;
        const std::string other = replay.dir.Write("other.tmp", otherBytes);
        bool tempWritten = false, changed = false;
        ScopedWinCallHook hook([&](const WinCall& call) {
            if (Is(call, "CreateFile") && IsTemp(call.path)) tempWritten = true;
            // The first look at the name after the temporary file: the wait for other programs.
            if (Is(call, "CreateFile") && tempWritten && !changed && call.path == replay.path) {
                changed = true;
                if (c.renamed) {
                    EXPECT_TRUE(MoveFileExA(other.c_str(), replay.path.c_str(), MOVEFILE_REPLACE_EXISTING));
                } else {
                    testing::WriteFile(replay.path, otherBytes);
                    DeleteFileA(other.c_str());
                }
            }
            return WinCallAnswer{};
        });
        EXPECT_STREQ(Said(replay.Rewrite()), "changed meanwhile") << c.name;
        EXPECT_TRUE(changed) << c.name;
        EXPECT_TRUE(testing::ReadFile(replay.path) == otherBytes) << c.name << ": " << Content(replay.path);
        EXPECT_EQ(replay.dir.Names(), std::vector<std::string>{kName}) << c.name;
    }
}

TEST(ReplaceRules, KeptTimeKeepsTheReplaysLastWrite) {
    struct Case {
        const char* name;
        KeptTime time;
        bool expectedIdentity;  // else the replace learns the time from the file itself
        DWORD replaceError;     // 0: ReplaceFileA replaces; else the move does
    };
    const Case cases[] = {
        {"now", KeptTime::Now, true, 0},
        {"kept", KeptTime::LastWriteTime, true, 0},
        {"kept through the move", KeptTime::LastWriteTime, true, ERROR_ACCESS_DENIED},
        {"kept without an identity", KeptTime::LastWriteTime, false, 0},
    };
    for (const Case& c : cases) {
        Replay replay;
        SYSTEMTIME old{2003, 4, 0, 5, 6, 7, 8, 123};
        FILETIME oldTime;
        ASSERT_TRUE(SystemTimeToFileTime(&old, &oldTime));
        oldTime.dwLowDateTime += 4567;  // below a millisecond, where a file system keeps it
        HANDLE file = CreateFileA(replay.path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &oldTime));
        CloseHandle(file);
        const std::optional<std::int64_t> before = LastWrite(replay.path);
        ASSERT_TRUE(before) << c.name;
        ScopedWinCallHook hook([&](const WinCall& call) {
            return WinCallAnswer{Is(call, "ReplaceFile") ? c.replaceError : 0};
        });
        SaveOutcome outcome = SaveOutcome::Failed;
        if (c.expectedIdentity) {
            outcome = replay.Rewrite(c.time);
        } else {
            const PieceList pieces = Replay::Edit();
            platform::FileReader source;
            ASSERT_TRUE(source.Open(replay.path));
            outcome = platform::ReplaceWithPieces(replay.path, &source, pieces, platform::ReplaceRules{nullptr, c.time});
        }
        EXPECT_STREQ(Said(outcome), "saved") << c.name;
        EXPECT_EQ(Content(replay.path), "new") << c.name;
        const std::optional<std::int64_t> after = LastWrite(replay.path);
        ASSERT_TRUE(after) << c.name;
        if (c.time == KeptTime::LastWriteTime) EXPECT_EQ(*after, *before) << c.name;
        else EXPECT_GT(*after, *before + 10000000ll * 3600 * 24 * 365) << c.name;  // written now, years later
        EXPECT_EQ(replay.dir.Names(), std::vector<std::string>{kName}) << c.name;
    }
}

// The identity a save compares: that of a file on a disk, learnt also while another program
// holds the file without any sharing, and a different one once another file stands under the name.
TEST(ReplaceRules, IdentityOfNamesTheFileUnderTheName) {
    Replay replay;
    platform::FileReader reader;
    ASSERT_TRUE(reader.Open(replay.path));
    const platform::FileIdentity opened = reader.Identity();
    reader.Close();
    EXPECT_EQ(opened.size, OldBytes().size());
    EXPECT_EQ(platform::IdentityOf(replay.path), opened);

    HANDLE held = CreateFileA(replay.path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(platform::IdentityOf(replay.path), opened) << "held without sharing";
    CloseHandle(held);

    const std::string other = replay.dir.Write("other.tmp", OldBytes());
    ASSERT_TRUE(MoveFileExA(other.c_str(), replay.path.c_str(), MOVEFILE_REPLACE_EXISTING));
    const std::optional<platform::FileIdentity> now = platform::IdentityOf(replay.path);
    ASSERT_TRUE(now);
    EXPECT_NE(now->index, opened.index) << "another file renamed into place";

    for (const std::string& notAFile : {replay.dir.path(), replay.dir.File("missing.rep"), std::string("NUL")})
        EXPECT_EQ(platform::IdentityOf(notAFile), std::nullopt) << notAFile;
}

}  // namespace
}  // namespace pellan
