// A replay named by path and the same bytes handed over in memory get the same answers from
// every export, apart from the columns and lines only a path can give (the replay number and the
// version); a replay too large to be read whole is answered 2; and walking a large replay keeps
// memory small.
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "tests/exports/export_fixture.h"

namespace pellan::exports_test {
namespace {

// The columns a path adds to a row: the replay number and the version.
bool OnlyAPathGives(std::string_view label) { return label == "No." || label == "バージョン"; }

// The details line a path adds: the version of the file's date.
std::string WithoutVersionLine(std::string text) {
    for (std::string_view label : {"Skarnバージョン\t", "推定バージョン\t"}) {
        std::size_t at = text.find(label);
        if (at == std::string::npos) continue;
        std::size_t end = text.find("\r\n", at);
        text.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    return text;
}

// What every export answers for a source, with what only a path gives left out.
struct Answers {
    std::int32_t supported = -1;
    std::vector<std::int32_t> statuses;
    std::vector<std::string> rowSlots;  // the row's slots, path-only ones empty
    std::vector<std::string> texts;     // the details texts, without a version line

    bool operator==(const Answers&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answers& a) {
    out << "IsSupported " << a.supported << ", statuses";
    for (std::int32_t s : a.statuses) out << ' ' << s;
    for (std::size_t i = 0; i < a.rowSlots.size(); ++i)
        if (!a.rowSlots[i].empty()) out << "\n  slot " << i << ": " << a.rowSlots[i];
    for (const std::string& text : a.texts) out << "\n  text: " << text;
    return out;
}

Answers AnswersOf(PluginLibrary& library, const PluginCase& plugin, const void* source, std::uint32_t size) {
    Answers answers;
    answers.supported = library.IsSupported(source, size);
    DataResult row = CallData(library.GetFileInfoList, source, size);
    answers.statuses.push_back(row.status);
    if (row.buffer) {
        for (std::size_t slot = 0; slot < plugin.columns.size(); ++slot)
            answers.rowSlots.push_back(OnlyAPathGives(plugin.columns[slot].label) ? ""
                                                                                : SlotText(row.buffer.get(), slot));
    }
    for (host::GetFileInfoFn text : {library.GetFileInfoText1, library.GetFileInfoText2}) {
        if (text == nullptr) continue;
        DataResult result = CallData(text, source, size);
        answers.statuses.push_back(result.status);
        answers.texts.push_back(result.buffer ? WithoutVersionLine(result.buffer.get()) : "");
    }
    return answers;
}

Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) bytes.push_back(std::uint8_t(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// An old-format Mistgale arcade replay of 2048 bytes: name, day, player 1, stageCount, seven
// rising slots, and record 0 right behind the 48-byte header, whose first bytes a new-format
// reading would take for slots 7 to 9.
Bytes OldFormatArcade(std::uint8_t stageCount) {
    Bytes bytes(2048, 0);
    for (std::size_t i = 0; i < 8; ++i) bytes[i] = std::uint8_t(i + 1);
    bytes[8] = 3;    // month
    bytes[9] = 14;   // day
    bytes[10] = 4;   // player 1
    bytes[13] = 6;   // arcade, normal
    bytes[14] = stageCount;
    for (std::size_t slot = 1; slot < 7; ++slot) PutU32(bytes, 20 + 4 * slot, std::uint32_t(200 * slot));
    for (std::size_t slot = 0; slot < 7; ++slot) {
        std::size_t record = 48 + 200 * slot;
        bytes[record] = std::uint8_t(slot + 2);      // opponent
        bytes[record + 1] = 1;                       // cards
        bytes[record + 3] = 1;                       // colour
        bytes[record + 6] = std::uint8_t(slot + 3);  // stage
    }
    return bytes;
}

// A new-layout header whose last used slot repeats the one before it: the format test calls it
// old, and both forms must read it as old.
Bytes RepeatedLastSlot() {
    Bytes bytes = OldFormatArcade(9);
    std::fill(bytes.begin() + 48, bytes.begin() + 60, 0);
    PutU32(bytes, 20 + 4 * 7, 1400);
    PutU32(bytes, 20 + 4 * 8, 1400);
    return bytes;
}

// Replays whose path-form answers once differed from the memory-form ones.
TEST(PathAndMemoryForm, SundrelAnswersAlikeForReplaysThatOnceDiffered) {
    const PluginCase& plugin = PluginNamed("sundrel");
    PluginLibrary library(PluginFile(plugin));
    ASSERT_NO_FATAL_FAILURE(ExpectLoaded(library, PluginFile(plugin)));
    struct Case {
        const char* what;
        Bytes bytes;
        std::int32_t format;
        const char* shownStage;  // a stage slot or details line the answer must hold
    };
    const std::vector<Case> cases = {
        {"new-format duel with stageCount 0: record 0 is still the opponent",
         FromHex("6464646464646464 010100000000" + std::string(92, '0') + "05000201000009"), 3, "2P\r\n"},
        {"story records less than 7 bytes apart",
         FromHex("646464646464646401010000000103000000000000000000010000000200000000000000000000000000000000"
                 "000000000000000000000000000000010101010101010101"),
         3, "STAGE 1\t\t"},
        {"old-format arcade, stageCount 8", OldFormatArcade(8), 2, "STAGE 7\r\n"},
        {"old-format arcade, stageCount 10", OldFormatArcade(10), 2, "STAGE 7\r\n"},
        {"new layout whose last used slot repeats the one before", RepeatedLastSlot(), 2, "STAGE 7\r\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Write("replay001.rep", c.bytes);
        Answers inMemory = AnswersOf(library, plugin, c.bytes.data(), std::uint32_t(c.bytes.size()));
        Answers byPath = AnswersOf(library, plugin, path.c_str(), 0);
        EXPECT_EQ(byPath, inMemory);
        EXPECT_EQ(inMemory.supported, c.format);
        ASSERT_EQ(inMemory.statuses, (std::vector<std::int32_t>{kDone, kDone}));
        EXPECT_EQ(inMemory.rowSlots[plugin.SlotOf("リプレイ仕様")], c.format == 2 ? "C67体験版～Ver1.10" : "Ver1.11～");
        EXPECT_NE(byPath.texts[0].find(c.shownStage), std::string::npos) << byPath.texts[0];
    }
}

// Each plug-in's replay, grown past 4 GiB without data (a sparse file): its leading bytes still
// identify it, but no 32-bit size holds it, so every data export answers 2.
TEST(PathAndMemoryForm, AReplayOf4GiBOrMoreCannotBeRead) {
    TempDir dir;
    for (const PluginCase& plugin : AllPlugins()) {
        SCOPED_TRACE(plugin.name);
        PluginLibrary library(PluginFile(plugin));
        ASSERT_NO_FATAL_FAILURE(ExpectLoaded(library, PluginFile(plugin)));
        const bool versus = plugin.family == Family::Versus;
        Bytes bytes = versus ? (plugin.name == "Skarn" ? FromHex("0300170068000a0000000500") : OldFormatArcade(7))
                             : BuildReplay(ReplayWith(plugin, "Name Aldra\r\n", "comment"));
        const std::string path = dir.Write(versus ? "replay001.rep" : plugin.name + "_01.rpy", bytes);
        ASSERT_NO_FATAL_FAILURE(testing::SetFileLength(path, 0x100000000ull + 16));
        EXPECT_NE(library.IsSupported(path.c_str(), 0), 0);
        for (host::GetFileInfoFn data : {library.GetFileInfoList, library.GetFileInfoText1, library.GetFileInfoText2}) {
            if (data == nullptr) continue;
            DataResult result = CallData(data, path.c_str(), 0);
            EXPECT_EQ(result.status, kCannotRead);
            EXPECT_FALSE(result.stored);
        }
        std::filesystem::remove(path);
    }
}

#ifndef _WIN32
// A USER offset that sends the walk through a large body of zeros (a sparse file) walks it in
// 12-byte steps: the memory this takes must not grow with the file. Each call runs in a child,
// which reports how much its peak resident memory grew.
TEST(PathAndMemoryForm, WalkingALargeBodyKeepsMemorySmall) {
    constexpr std::uint64_t kBody = 256ull << 20;
    constexpr long kMostGrowthKiB = 32 << 10;
    TempDir dir;
    for (const PluginCase& plugin : UserBlockPlugins()) {
        SCOPED_TRACE(plugin.name);
        ReplayLayout layout = ReplayWith(plugin, "Name Aldra\r\n", "comment");
        Bytes header = BuildReplay(layout);
        header.resize(16);
        PutU32(header, 12, 16);  // the walk starts right behind the header, in the body
        const std::string path = dir.Write(plugin.name + "_01.rpy", header);
        ASSERT_NO_FATAL_FAILURE(testing::SetFileLength(path, kBody));
        PluginLibrary library(PluginFile(plugin));
        ASSERT_NO_FATAL_FAILURE(ExpectLoaded(library, PluginFile(plugin)));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct rusage before, after;
            ::getrusage(RUSAGE_SELF, &before);
            DataResult row = CallData(library.GetFileInfoList, path.c_str(), 0);
            ::getrusage(RUSAGE_SELF, &after);
            long report[2] = {row.status, after.ru_maxrss - before.ru_maxrss};
            (void)!::write(pipeFds[1], report, sizeof report);
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        long report[2] = {-1, -1};
        EXPECT_EQ(::read(pipeFds[0], report, sizeof report), ssize_t(sizeof report));
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(report[0], kDone);
        EXPECT_LT(report[1], kMostGrowthKiB) << "peak memory grew by " << report[1] << " KiB";
    }
}
#endif

}  // namespace
}  // namespace pellan::exports_test
