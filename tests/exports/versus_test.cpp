// The two versus plug-ins through their files: which files and bytes they accept, their rows
// and details texts in path and memory form, the version column from the version file beside
// the plug-in, Skarn's removal of zero-byte replays and sundrel's name notation. Cases that need
// a version or settings file load a copy of the plug-in from a folder of its own.
#include <atomic>
#include <cstdlib>

#include "vortalis/vortalis_names.h"
#include "mistgale/mistgale_names.h"
#include "tests/exports/export_fixture.h"
#ifndef _WIN32
#include <fcntl.h>

#include "tests/support/other_process.h"
#endif
#include "tools/mistgale_replay_builder.h"
#include "tools/sample_set.h"
#include "tools/vortalis_replay_builder.h"

namespace pellan::exports_test {
namespace {

using samples::BuildMistgaleReplay;
using samples::BuildVortalisReplay;
using samples::MistgaleLayout;
using samples::SetLastWriteUtc;
using samples::UtcSeconds;
using samples::VortalisLayout;

constexpr std::size_t kDetailsBufferSize = 10240;

bool IsSkarn(const PluginCase& plugin) { return plugin.name == "Skarn"; }

// Player 1: character 3, colour 0; player 2: character 23, colour 5; stage 10.
const VortalisLayout kVortalisMatch{.p1Character = 3, .p2Character = 23, .stage = 10, .p1Colour = 0, .p2Colour = 5};

// "Aldra"; player 1 character 2 in colour 2P with cards 1 and 2; the duel opponent character 7
// in 1P with cards 0 and 1 on stage 12.
MistgaleLayout MistgaleDuel(bool oldFormat = false) {
    return {.oldFormat = oldFormat, .name = {0, 37, 29, 43, 26, 100, 100, 100}, .p1Character = 2, .p1Card1 = 1,
            .p1Card2 = 2, .p1Colour = 1, .difficulty = 0,
            .records = {{.character = 7, .card1 = 0, .card2 = 1, .colour = 0, .stage = 12}}};
}

// A replay of the plug-in's game and what IsSupported answers for it.
Bytes ValidReplay(const PluginCase& plugin) {
    return IsSkarn(plugin) ? BuildVortalisReplay(kVortalisMatch) : BuildMistgaleReplay(MistgaleDuel());
}
std::int32_t AcceptedAs(const PluginCase& plugin) { return IsSkarn(plugin) ? 1 : 3; }

// A replay of the other versus game.
Bytes ForeignReplay(const PluginCase& plugin) {
    return IsSkarn(plugin) ? BuildMistgaleReplay(MistgaleDuel()) : BuildVortalisReplay(kVortalisMatch);
}

// The replay cut to the leading bytes IsSupported reads, and still a replay: Vortalis' record
// alone, a Mistgale header without stage records.
Bytes LeadingBytesOnly(const PluginCase& plugin) {
    if (IsSkarn(plugin)) return BuildVortalisReplay({.p1Character = 3, .p2Character = 23, .matchBytes = 0});
    MistgaleLayout header = MistgaleDuel();
    header.records.clear();
    return BuildMistgaleReplay(header);
}

class VersusTest : public PluginTest {};

TEST_P(VersusTest, IdentifiesFilesAndBytes) {
    EXPECT_EQ(Library().IsSupported(nullptr, 0), Plugin().identifyBytes);
    EXPECT_EQ(Library().IsSupported(nullptr, 100), Plugin().identifyBytes);
    EXPECT_EQ(Library().GetFileInfoText2, nullptr) << "the versus plug-ins export no second details text";

    const std::int32_t yes = AcceptedAs(Plugin());
    Bytes replay = ValidReplay(Plugin());
    Bytes head = LeadingBytesOnly(Plugin());
    ASSERT_EQ(head.size(), std::size_t(Plugin().identifyBytes));
    struct Case {
        const char* name;
        Bytes bytes;
        std::int32_t path;
        std::int32_t memory;
    };
    const std::vector<Case> cases = {
        {"replay.rep", replay, yes, yes},
        {"REPLAY.REP", replay, yes, yes},
        {"replay.rpy", replay, 0, yes},  // the extension is tested only when there is a path
        {"replay.rep.bak", replay, 0, yes},
        {"head.rep", head, yes, yes},
        {"cut.rep", Bytes(head.begin(), head.end() - 1), 0, 0},
        {"foreign.rep", ForeignReplay(Plugin()), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = temp_.Write(c.name, c.bytes);
        EXPECT_EQ(Library().IsSupported(path.c_str(), 0), c.path);
        EXPECT_EQ(Library().IsSupported(c.bytes.data(), std::uint32_t(c.bytes.size())), c.memory);
        for (auto& [name, fn] : DataExports()) {
            DataResult byPath = CallData(fn, path.c_str(), 0);
            EXPECT_EQ(byPath.status, c.path ? kDone : kNotSupported) << name;
            EXPECT_EQ(byPath.stored, c.path != 0) << name << ": out is touched only with a result";
            DataResult inMemory = CallData(fn, c.bytes.data(), std::uint32_t(c.bytes.size()));
            EXPECT_EQ(inMemory.status, c.memory ? kDone : kNotSupported) << name;
        }
    }
    fs::create_directory(temp_.Path() / "folder.rep");
    ExpectRejected(temp_.File("folder.rep").c_str(), 0);
    ExpectRejected(temp_.File("missing.rep").c_str(), 0);
    for (auto& [name, fn] : DataExports()) {
        DataResult null = CallData(fn, nullptr, 0);
        EXPECT_EQ(null.status, kCannotRead) << name;
        EXPECT_FALSE(null.stored) << name;
    }
}

TEST_P(VersusTest, BuffersHaveTheHostsSizes) {
    std::string path = temp_.Write("replay.rep", ValidReplay(Plugin()));
    DataResult row = CallData(Library().GetFileInfoList, path.c_str(), 0);
    ASSERT_EQ(row.status, kDone);
    EXPECT_TRUE(HasHostBufferSize(row.buffer.get(), Plugin().RowBytes()));
    for (std::size_t slot = 0; slot < Plugin().columns.size(); ++slot) {
        SlotText(row.buffer.get(), slot);
        if (Plugin().columns[slot].hostColumn != 0) {
            EXPECT_TRUE(AllZero(row.buffer.get(), slot * kSlotSize, (slot + 1) * kSlotSize)) << "host slot " << slot;
        }
    }
    DataResult text = CallData(Library().GetFileInfoText1, path.c_str(), 0);
    ASSERT_EQ(text.status, kDone);
    EXPECT_TRUE(HasHostBufferSize(text.buffer.get(), kDetailsBufferSize));
    std::size_t length = strnlen(text.buffer.get(), kDetailsBufferSize);
    EXPECT_TRUE(AllZero(text.buffer.get(), length, kDetailsBufferSize));
}

INSTANTIATE_TEST_SUITE_P(Plugins, VersusTest, ::testing::ValuesIn(VersusPlugins()), ParamName);

// ---------------------------------------------------------------------------------------------
// A copy of the plug-in in a folder of its own, with the version and settings files of a case.

class VersusCopyTest : public ::testing::TestWithParam<PluginCase> {
protected:
    const PluginCase& Plugin() const { return GetParam(); }
    std::string VersionFileName() const { return Plugin().name + "Version.txt"; }

    // A new, empty folder for the next copy: a copy is loaded once from each folder, so that
    // every load reads its own version and settings files.
    void FreshFolder() {
        library_.reset();
        folder_ = std::make_unique<TempDir>();
    }
    const TempDir& Folder() const { return *folder_; }
    PluginLibrary& Load() {
        library_ = LoadPluginCopy(*folder_, Plugin());
        return *library_;
    }

    // The replay in the replay folder, last written at the given time (UTC).
    std::string Replay(std::string_view name, const Bytes& bytes, std::int64_t lastWriteUtc) {
        std::string path = replays_.Write(name, bytes);
        EXPECT_TRUE(SetLastWriteUtc(path, lastWriteUtc)) << path;
        return path;
    }

    std::string Row(const void* source, std::uint32_t size, std::string_view label) {
        DataResult row = CallData(library_->GetFileInfoList, source, size);
        EXPECT_EQ(row.status, kDone);
        if (!row.buffer) return "<no row>";
        int slot = Plugin().SlotOf(label);
        EXPECT_GE(slot, 0) << label;
        return slot < 0 ? "" : SlotText(row.buffer.get(), std::size_t(slot));
    }

    std::string Details(const void* source, std::uint32_t size) {
        DataResult text = CallData(library_->GetFileInfoText1, source, size);
        EXPECT_EQ(text.status, kDone);
        return text.buffer ? std::string(text.buffer.get(), strnlen(text.buffer.get(), kDetailsBufferSize)) : "";
    }

    TempDir replays_;

private:
    std::unique_ptr<TempDir> folder_ = std::make_unique<TempDir>();
    std::unique_ptr<PluginLibrary> library_;
};

// The details line of the version in each plug-in's text.
std::string VersionLine(const PluginCase& plugin, std::string_view version) {
    return (IsSkarn(plugin) ? "Skarnバージョン\t" : "推定バージョン\t") + std::string(version) + "\r\n";
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Newest first: the first key at or before the replay's date names its version.
constexpr std::string_view kVersionFile =
    "; first day of each version\n"
    "2005/03/01:Ver1.03\n"
    "2005/02/01:Ver1.02a\n"
    "2004/12/30:Ver1.02\n";

// A time zone far from UTC: with local time instead of UTC, the stamps near midnight would
// fall on another day. Windows builds take the file time as UTC whatever TZ says.
class FarTimeZone {
public:
    explicit FarTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        Set(zone);
    }
    ~FarTimeZone() { old_.empty() ? Set(nullptr) : Set(old_.c_str()); }

private:
    static void Set(const char* zone) {
#ifdef _WIN32
        _putenv_s("TZ", zone ? zone : "");
        _tzset();
#else
        zone ? ::setenv("TZ", zone, 1) : ::unsetenv("TZ");
        ::tzset();
#endif
    }
    std::string old_;
};

TEST_P(VersusCopyTest, VersionColumnFromTheFileBesideThePlugin) {
    struct Case {
        const char* what;
        std::int64_t lastWrite;
        const char* version;
    };
    const std::vector<Case> cases = {
        {"after the newest key", UtcSeconds(2005, 3, 5, 12, 0), "Ver1.03"},
        {"on a key", UtcSeconds(2005, 3, 1, 0, 0), "Ver1.03"},
        {"23:30 UTC, the day before a key", UtcSeconds(2005, 1, 31, 23, 30), "Ver1.02"},
        {"00:15 UTC, the day of a key", UtcSeconds(2005, 2, 1, 0, 15), "Ver1.02a"},
        {"before every key", UtcSeconds(2004, 11, 1, 9, 0), "Unknown"},
    };
    const std::string versionLabel = "バージョン";
    for (bool crLf : {false, true}) {
        FreshFolder();
        Folder().WriteText(VersionFileName(), crLf ? WithCrLf(kVersionFile) : std::string(kVersionFile));
        Load();
        for (const char* zone : {"XXX-14", "XXX+12"}) {
            FarTimeZone shifted(zone);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (crLf ? ", CR LF" : ", LF") + ", TZ " + zone);
                std::string path = Replay("replay001.rep", ValidReplay(Plugin()), c.lastWrite);
                EXPECT_EQ(Row(path.c_str(), 0, versionLabel), c.version);
                EXPECT_NE(Details(path.c_str(), 0).find(VersionLine(Plugin(), c.version)), std::string::npos);
            }
        }
    }
    // Without a version file every replay is of an unknown version.
    FreshFolder();
    Load();
    std::string path = Replay("replay001.rep", ValidReplay(Plugin()), UtcSeconds(2005, 3, 5, 12, 0));
    EXPECT_EQ(Row(path.c_str(), 0, versionLabel), "Unknown");
}

#ifdef _WIN32
// A game saving a replay opens it for writing while the host lists the folder (a folder-change
// notice refreshes the listing exactly then). The row and the details text take the date from
// the plug-in's own open, which shares writing, so the game's open never fails for them: not
// while a writer holds the replay (the row still shows the version of its last write), and not
// for a writer that opens it while rows are being asked for.
// A game that opens the replay for writing over and over, with the sharing of a plain open
// for writing, counting the opens that were refused.
struct GameWriter {
    std::string path;
    std::atomic<bool> stop{false};
    std::atomic<int> opens{0}, refused{0};

    static DWORD WINAPI Run(LPVOID context) {
        auto& writer = *static_cast<GameWriter*>(context);
        while (!writer.stop) {
            HANDLE file = CreateFileA(writer.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ++writer.opens;
            if (file == INVALID_HANDLE_VALUE)
                ++writer.refused;
            else
                CloseHandle(file);
        }
        return 0;
    }
};

TEST_P(VersusCopyTest, AGameWritingTheReplayIsNeverRefused) {
    Folder().WriteText(VersionFileName(), kVersionFile);
    Load();
    std::string path = Replay("replay001.rep", ValidReplay(Plugin()), UtcSeconds(2005, 1, 31, 12, 0));
    auto openForWriting = [&] {
        return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE game = openForWriting();
    ASSERT_NE(game, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Row(path.c_str(), 0, "バージョン"), "Ver1.02");
    EXPECT_NE(Details(path.c_str(), 0).find(VersionLine(Plugin(), "Ver1.02")), std::string::npos);
    CloseHandle(game);

    GameWriter writer{path};
    HANDLE thread = CreateThread(nullptr, 0, GameWriter::Run, &writer, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(Row(path.c_str(), 0, "バージョン"), "Ver1.02");
        Details(path.c_str(), 0);
    }
    writer.stop = true;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_GT(writer.opens.load(), 0);
    EXPECT_EQ(writer.refused.load(), 0) << "of " << writer.opens.load() << " opens for writing";
}
#endif

// The host's bytes have no file and so no date: no version column, no version line.
TEST_P(VersusCopyTest, MemoryFormLeavesOutTheVersion) {
    Folder().WriteText(VersionFileName(), kVersionFile);
    Load();
    Bytes replay = ValidReplay(Plugin());
    std::string path = Replay("replay001.rep", replay, UtcSeconds(2005, 3, 5, 12, 0));
    std::string byPath = Details(path.c_str(), 0);
    std::string inMemory = Details(replay.data(), std::uint32_t(replay.size()));
    std::string line = VersionLine(Plugin(), "Ver1.03");
    ASSERT_NE(byPath.find(line), std::string::npos) << byPath;
    EXPECT_EQ(inMemory, byPath.erase(byPath.find(line), line.size()));
    EXPECT_EQ(Row(replay.data(), std::uint32_t(replay.size()), "バージョン"), "");
}

// A version file larger than any real one is refused unread: every version is "Unknown". The
// settings load on their own and stay in use (sundrel's NameBlt, Skarn's ZeroDelete); one of
// exactly the largest size is read.
TEST_P(VersusCopyTest, AVersionFileTooLargeLeavesTheSettingsInUse) {
    struct Case {
        const char* what;
        std::uintmax_t size;
        const char* version;
    };
    const Case cases[] = {
        {"the largest size", 1024 * 1024, "Ver1.03"},
        {"one byte more", 1024 * 1024 + 1, "Unknown"},
    };
    const MistgaleTables& names = MistgaleNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshFolder();
        Folder().WriteText("pellan_tvp.ini", "[Skarn.tvp]\r\nZeroDelete=1\r\n[sundrel.tvp]\r\nNameBlt=1\r\n");
        testing::SetFileLength(Folder().WriteText(VersionFileName(), kVersionFile), c.size);
        PluginLibrary& library = Load();
        const std::string path = Replay("replay001.rep", ValidReplay(Plugin()), UtcSeconds(2005, 3, 5, 12, 0));
        EXPECT_EQ(Row(path.c_str(), 0, "バージョン"), c.version);
        if (IsSkarn(Plugin())) {
            const std::string empty = replays_.Write("zero.rep", Bytes{});
            EXPECT_TRUE(SetLastWriteUtc(empty, UtcSeconds(2024, 1, 2, 3, 4)));
            EXPECT_EQ(library.IsSupported(empty.c_str(), 0), 0);
            EXPECT_FALSE(fs::exists(empty));  // deleted: ZeroDelete is on
        } else {
            EXPECT_EQ(Row(path.c_str(), 0, "1P"), std::string(names.characterNames[2 * 2 + 1]) + "(2P)");  // Japanese
        }
    }
}

// The entry point reads no file: the version file and the settings are read by the first call
// that needs them, as they are at that moment, each on its own, and only then: what changes
// after the first call waits for the next load.
TEST_P(VersusCopyTest, TheVersionFileAndTheSettingsAreReadByTheFirstCall) {
    const std::string settingOn = "[Skarn.tvp]\r\nZeroDelete=1\r\n[sundrel.tvp]\r\nNameBlt=1\r\n";
    const std::string settingOff = "[Skarn.tvp]\r\nZeroDelete=0\r\n[sundrel.tvp]\r\nNameBlt=0\r\n";
    const std::string otherVersions = "2005/03/01:Ver0.99\n";
    struct Files {
        const std::string* versions;  // null: no file
        const std::string* settings;
    };
    const std::string versions(kVersionFile);
    struct Case {
        const char* what;
        Files atLoad, firstCall;
        const char* version;  // of a replay of 2005/03/05
        bool settingIsOn;
    };
    const Case cases[] = {
        {"both written after the load", {nullptr, nullptr}, {&versions, &settingOn}, "Ver1.03", true},
        {"both changed after the load", {&otherVersions, &settingOff}, {&versions, &settingOn}, "Ver1.03", true},
        {"both removed after the load", {&versions, &settingOn}, {nullptr, nullptr}, "Unknown", false},
        {"the version file alone changed", {&otherVersions, &settingOn}, {&versions, &settingOn}, "Ver1.03", true},
        {"the settings alone changed", {&versions, &settingOff}, {&versions, &settingOn}, "Ver1.03", true},
    };
    auto put = [&](const Files& files) {
        for (auto [name, text] : {std::pair{VersionFileName(), files.versions}, std::pair{std::string("pellan_tvp.ini"), files.settings}}) {
            if (text)
                Folder().WriteText(name, *text);
            else
                fs::remove(fs::path(Folder().File(name)));
        }
    };
    const MistgaleTables& names = MistgaleNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshFolder();
        put(c.atLoad);
        PluginLibrary& library = Load();
        put(c.firstCall);
        const std::string path = Replay("replay001.rep", ValidReplay(Plugin()), UtcSeconds(2005, 3, 5, 12, 0));
        for (int call = 0; call < 2; ++call) {
            SCOPED_TRACE(call == 0 ? "first calls" : "after the files changed again");
            EXPECT_EQ(Row(path.c_str(), 0, "バージョン"), c.version);
            if (IsSkarn(Plugin())) {
                const std::string empty = replays_.Write("zero.rep", Bytes{});
                EXPECT_TRUE(SetLastWriteUtc(empty, UtcSeconds(2024, 1, 2, 3, 4)));
                EXPECT_EQ(library.IsSupported(empty.c_str(), 0), 0);
                EXPECT_EQ(!fs::exists(empty), c.settingIsOn) << "deleted under ZeroDelete only";
                fs::remove(empty);
            } else {
                const std::string japanese = std::string(names.characterNames[2 * 2 + 1]) + "(2P)";
                EXPECT_EQ(Row(path.c_str(), 0, "1P") == japanese, c.settingIsOn) << "Japanese names under NameBlt only";
            }
            put({c.settingIsOn ? &otherVersions : &versions, c.settingIsOn ? &settingOff : &settingOn});
        }
    }
}

// Another program writing a replay. On Linux a second process holding it open for writing; on
// Windows a handle of this process open for writing with read sharing, as a game opens it
// (sharing applies to every handle, this process's own too).
class WriterHoldingOpen {
public:
    explicit WriterHoldingOpen(const std::string& path)
#ifdef _WIN32
        : handle_(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)) {
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << path;
    }
    ~WriterHoldingOpen() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }

private:
    HANDLE handle_;
#else
        : child_(path, O_WRONLY) {
        EXPECT_TRUE(child_.Ready()) << path;
    }

private:
    testing::HeldOpenByChild child_;
#endif
};

// Skarn deletes a zero-byte ".rep" file that IsSupported or a data export meets, under
// ZeroDelete only, and only one that nobody has written for a while and no other program holds
// open; sundrel never deletes anything. IsSupported answers 0 either way.
TEST_P(VersusCopyTest, ZeroByteReplays) {
    struct Case {
        const char* name;
        std::size_t bytes;
        bool fresh;     // just created, as a game creates a replay before writing it
        bool heldOpen;  // another program has it open for writing
        bool deletedBySkarn;  // with ZeroDelete on
    };
    const std::vector<Case> cases = {
        {"zero.rep", 0, false, false, true},
        {"ZERO.REP", 0, false, false, true},
        {"fresh.rep", 0, true, false, false},
        {"written.rep", 0, false, true, false},
        {"zero.rpy", 0, false, false, false},
        {"zero", 0, false, false, false},
        {"five.rep", 5, false, false, false},  // too short, but not empty
    };
    for (bool zeroDelete : {false, true}) {
        FreshFolder();
        Folder().WriteText("pellan_tvp.ini", std::string("[Skarn.tvp]\r\nZeroDelete=") + (zeroDelete ? "1" : "0") +
                                                      "\r\n[sundrel.tvp]\r\nZeroDelete=1\r\n");
        PluginLibrary& library = Load();
        for (const Case& c : cases) {
            for (auto call : {0, 1}) {
                SCOPED_TRACE(std::string(c.name) + (zeroDelete ? ", ZeroDelete on" : ", ZeroDelete off") +
                             (call ? ", GetFileInfoList" : ", IsSupported"));
                std::string path = replays_.Write(c.name, Bytes(c.bytes, 0x41));
                if (!c.fresh) {
                    EXPECT_TRUE(SetLastWriteUtc(path, UtcSeconds(2024, 1, 2, 3, 4)));
                }
                {
                    std::unique_ptr<WriterHoldingOpen> writer;
                    if (c.heldOpen) writer = std::make_unique<WriterHoldingOpen>(path);
                    if (call == 0) {
                        EXPECT_EQ(library.IsSupported(path.c_str(), 0), 0);
                    } else {
                        DataResult row = CallData(library.GetFileInfoList, path.c_str(), 0);
                        EXPECT_EQ(row.status, kNotSupported);
                        EXPECT_FALSE(row.stored);
                    }
                }
                bool deleted = IsSkarn(Plugin()) && zeroDelete && c.deletedBySkarn;
                EXPECT_EQ(fs::exists(path), !deleted);
                fs::remove(path);
            }
        }
        // A folder named like a replay is never deleted.
        fs::create_directory(replays_.Path() / "folder.rep");
        EXPECT_EQ(library.IsSupported(replays_.File("folder.rep").c_str(), 0), 0);
        EXPECT_TRUE(fs::is_directory(replays_.Path() / "folder.rep"));
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, VersusCopyTest, ::testing::ValuesIn(VersusPlugins()), ParamName);

// ---------------------------------------------------------------------------------------------
// What each game shows.

class SkarnTest : public VersusCopyTest {};

TEST_P(SkarnTest, RowAndDetailsOfTheRecord) {
    Folder().WriteText(VersionFileName(), kVersionFile);
    Load();
    const VortalisNames& names = VortalisNameTables();
    Bytes replay = BuildVortalisReplay(kVortalisMatch);
    std::string path = Replay("match.rep", replay, UtcSeconds(2005, 3, 5, 12, 0));
    for (bool byPath : {true, false}) {
        SCOPED_TRACE(byPath ? "path" : "memory");
        const void* source = byPath ? static_cast<const void*>(path.c_str()) : replay.data();
        std::uint32_t size = byPath ? 0 : std::uint32_t(replay.size());
        EXPECT_EQ(Row(source, size, "1Pキャラ"), names.characters[3]);
        EXPECT_EQ(Row(source, size, "1Pカラー"), "1P");
        EXPECT_EQ(Row(source, size, "2Pキャラ"), names.characters[23]);
        EXPECT_EQ(Row(source, size, "2Pカラー"), "6P");
        EXPECT_EQ(Row(source, size, "対戦ステージ"), names.stages[10]);
        EXPECT_EQ(Row(source, size, "バージョン"), byPath ? "Ver1.03" : "");
        std::string expected = "1Pキャラ\t" + std::string(names.characters[3]) + "(1P)\r\n" + "2Pキャラ\t" +
                               std::string(names.characters[23]) + "(6P)\r\n" + "対戦ステージ\t" +
                               std::string(names.stages[10]) + "\r\n";
        if (byPath) expected += "Skarnバージョン\tVer1.03\r\n";
        EXPECT_EQ(Details(source, size), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Plugin, SkarnTest, ::testing::Values(PluginNamed("Skarn")), ParamName);

class SundrelTest : public VersusCopyTest {};

TEST_P(SundrelTest, RowInBothFormsAndForms) {
    const MistgaleTables& names = MistgaleNames();
    struct Case {
        const char* file;
        bool oldFormat;
        std::string number;
        const char* format;
    };
    const std::vector<Case> cases = {
        {"replay001.rep", false, "001", "Ver1.11～"},
        {"REPLAY123.REP", true, "123", "C67体験版～Ver1.10"},
        {"my_best.rep", false, "User", "Ver1.11～"},
        {"replay01.rep", true, "User", "C67体験版～Ver1.10"},
    };
    for (int nameBlt : {0, 1}) {
        FreshFolder();
        Folder().WriteText("pellan_tvp.ini", "[sundrel.tvp]\r\nNameBlt=" + std::to_string(nameBlt) + "\r\n");
        PluginLibrary& library = Load();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + ", NameBlt " + std::to_string(nameBlt));
            Bytes replay = BuildMistgaleReplay(MistgaleDuel(c.oldFormat));
            std::string path = Replay(c.file, replay, UtcSeconds(2006, 8, 20, 18, 0));
            EXPECT_EQ(library.IsSupported(path.c_str(), 0), c.oldFormat ? 2 : 3);
            const void* bytes = replay.data();
            std::uint32_t size = std::uint32_t(replay.size());
            EXPECT_EQ(library.IsSupported(bytes, size), c.oldFormat ? 2 : 3);
            EXPECT_EQ(Row(path.c_str(), 0, "No."), c.number);
            EXPECT_EQ(Row(bytes, size, "No."), "");
            EXPECT_EQ(Row(path.c_str(), 0, "リプレイ仕様"), c.format);
            EXPECT_EQ(Row(bytes, size, "リプレイ仕様"), c.format);
            EXPECT_EQ(Row(path.c_str(), 0, "プレイヤー名"), "Aldra");
            EXPECT_EQ(Row(path.c_str(), 0, "1P"), std::string(names.characterNames[2 * 2 + nameBlt]) + "(2P)");
            EXPECT_EQ(Row(path.c_str(), 0, "2P"), std::string(names.characterNames[2 * 7 + nameBlt]) + "(1P)");
            EXPECT_EQ(Row(path.c_str(), 0, "対戦ステージ"), names.stageNames[12]);
            std::string details = Details(path.c_str(), 0);
            EXPECT_NE(details.find(" キャラ名\t\t" + std::string(names.characterNames[2 * 7 + nameBlt]) + "(1P)\r\n"),
                      std::string::npos)
                << details;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Plugin, SundrelTest, ::testing::Values(PluginNamed("sundrel")), ParamName);

}  // namespace
}  // namespace pellan::exports_test
