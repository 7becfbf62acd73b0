// The behaviour behind the exports, driven with small descriptors defined here. Buffers handed
// out are freed with free(), as the host does on Linux.
#include "frame/plugin_calls.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <vector>

#include "tests/support/row_slots.h"
#include "tests/support/test_support.h"
#include "tools/replay_builder.h"

namespace pellan {
namespace {

using namespace std::string_view_literals;
using namespace std::string_literals;
using samples::BuildReplay;
using samples::Comment;
using samples::ReplayLayout;
using samples::Summary;

// Slot indices follow the order of kColumns: file name 0, last write 1, number 2, score 3, summary
// 4, comment 5, size 6.
constexpr std::size_t kSummarySlot = 4;
constexpr std::size_t kCommentSlot = 5;

// The fields a row of this test game can carry. The static_assert below checks them against
// kColumns when the file compiles.
enum class TestField { Score, Summary, Count };
// Seven columns that mix host columns with plug-in columns. Their order fixes each slot's index in
// a row, and the score column's 1 and kWholeNumber are checked again in ColumnTable.
constexpr ColumnEntry kColumns[] = {
    kFileNameColumn,
    kLastWriteColumn,
    {"No.", kShowsReplayNumber},
    {"スコア", Shows(TestField::Score), 1, kWholeNumber},
    {"サマリ", Shows(TestField::Summary)},
    {"コメント", kShowsComment},
    kFileSizeColumn,
};
static_assert(ShowsEachFieldOnce<TestField>(kColumns, AllFields<TestField>()));
// The one setting these tests change: CommentBlt, set per case in RowHoldsNumberSummaryAndComment
// to pick how the row's comment is cut.
constexpr SettingEntry kSettings[] = {{SettingKey::CommentBlt, 0, 0, 2}};

// Stands in for a game's summary reader: the summary's lines, whole and joined by CR LF again,
// into its field (the whole text of a summary whose lines end in CR LF).
RecordValues ReadWholeSummary(const SummaryLines& summary, const PluginSettings&) {
    std::string text;
    // The flag puts CR LF only between lines, so lines "a" and "b" become "a\r\nb", with nothing
    // before the first or after the last.
    bool first = true;
    summary.ForEach(LineEnds::CrLfThenLf, kWholeLine, [&](std::string_view line) {
        if (!first) text += "\r\n";
        text += line;
        first = false;
    });
    // Only Summary gets a value. Score stays empty, so its slot 3 stays all zero in the row tests.
    return FieldValues<TestField>{{TestField::Summary, text}}.Values();
}

// The name rule here gives "No.07" for varesk_07.rpy and "AbCd" for varesk_udAbCd.rpy, as the row
// tests below expect.
const UserBlockTraits kNewTraits{
    Generation::New,
    {"vrsk", BlockTail::NulAndZero, BlockTail::NulAndZero},
    {ReplayNumberRule::Match::Pattern, "varesk_??.rpy", 25, "varesk_ud????.rpy"},
    ReadWholeSummary,
};
// The old generation: its comment text buffer is sized from the block, as
// DetailsTextsAndTheirBufferSizes checks.
const UserBlockTraits kOldTraits{
    Generation::Old,
    {"vrsk", BlockTail::NulOnly, BlockTail::NulOnly},
    {ReplayNumberRule::Match::PrefixAndSuffix, "varesk_", 15, ""},
    ReadWholeSummary,
};
// A versus game whose record test accepts every file and counts its calls: only the name test
// can turn a file down, and it runs first.
int recordTestCalls = 0;
// The comma expression counts the call and then yields 1. The other callbacks return empty values,
// and no test here asks this game for a row or text.
const VersusTraits kAcceptingRecord{
    [](ByteView, std::string_view) { return ++recordTestCalls, 1; },
    [](const ByteSource&, const VersusShowContext&) { return RecordValues(); },
    [](const ByteSource&, const VersusShowContext&) { return std::string(); },
    [](platform::ModuleHandle, int, void*, const std::string&) { return std::int32_t(-1); },
    "testvsVersion.txt",
    false,
};

// The descriptors are filled field by field, so that fields these tests do not use keep their
// zero values.
PluginDescriptor Descriptor(std::string_view section, std::int32_t revision,
                            std::array<std::string_view, 4> info, std::uint32_t identifyBytes, FamilyTraits family) {
    PluginDescriptor plugin{};
    plugin.revision = revision;
    plugin.info = info;
    plugin.columns = kColumns;
    // Supports with a null path returns this number as it stands: 4 for the replay games, 12 for
    // the versus game.
    plugin.identifyBytes = identifyBytes;
    plugin.settings = {section, kSettings};
    plugin.family = family;
    return plugin;
}

// The four info texts are what PluginInfo hands out for indexes 0 to 3. The first is 36 bytes
// long, which PluginInfo's test relies on.
const PluginDescriptor kNewPlugin = Descriptor(
    "testnew", 2,
    {"TOLVEN Plug-in For Grottamar Ver1.00", "Grottamar", "varesk_*.rpy", "Grottamar リプレイファイル(varesk_*.rpy)"}, 4,
    kNewTraits);
const PluginDescriptor kOldPlugin = Descriptor("testold", 1, {"old", "Old", "varesk_*.rpy", "Old"}, 4, kOldTraits);
// Its "*.rep" pattern turns down every .rpy name before the record test runs.
const PluginDescriptor kVersusPlugin = Descriptor("testvs", 1, {"vs", "Vs", "*.rep", "Vs"}, 12, kAcceptingRecord);

// A buffer from the plug-in, freed as the host frees it.
struct HostBuffer {
    char* data = nullptr;
    // free of a null pointer does nothing, so a call that fails and leaves data null is harmless
    // here.
    ~HostBuffer() { std::free(data); }
};

// A marker pointer that is never dereferenced, only compared, to see whether a failing call left
// the out pointer alone.
char* const kUntouched = reinterpret_cast<char*>(0x1234);

TEST(PluginInfo, CopiesOnlyIntoABufferThatHoldsTheNul) {
    const std::string_view about = "TOLVEN Plug-in For Grottamar Ver1.00";
    // The buffer sizes below sit at this length: 36 holds the text but not its NUL, 37 holds both.
    ASSERT_EQ(about.size(), 36u);
    char buffer[64];
    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(PluginInfo(kNewPlugin, -1, buffer, sizeof buffer), 0);
    EXPECT_EQ(PluginInfo(kNewPlugin, 4, buffer, sizeof buffer), 0);
    // A null buffer is a size query: the text's length without the NUL.
    EXPECT_EQ(PluginInfo(kNewPlugin, 0, nullptr, 0), 36);
    EXPECT_EQ(PluginInfo(kNewPlugin, 0, buffer, 36), 0);
    // A buffer one byte short gets nothing at all, not a cut text.
    EXPECT_EQ(buffer[0], 'Z');
    EXPECT_EQ(PluginInfo(kNewPlugin, 0, buffer, 37), 36);
    EXPECT_EQ(std::string_view(buffer, 37), std::string(about) + '\0');
    // Only 37 bytes are written; the byte behind the NUL keeps its 'Z'.
    EXPECT_EQ(buffer[37], 'Z');
    for (std::int32_t index = 1; index < 4; ++index) {
        std::string_view text = kNewPlugin.info[std::size_t(index)];
        std::memset(buffer, 'Z', sizeof buffer);
        EXPECT_EQ(PluginInfo(kNewPlugin, index, buffer, sizeof buffer), std::int32_t(text.size()));
        EXPECT_EQ(std::string_view(buffer), text);
    }
}

TEST(ColumnTable, RecordsAndTheTerminatingZeroRecord) {
    HostBuffer table;
    ASSERT_EQ(ColumnTable(kNewPlugin, &table.data), kDone);
    // One ColumnInfo per column plus an all-zero record that ends the table: 7 + 1 = 8 records.
    constexpr std::size_t records = std::size(kColumns) + 1;
    EXPECT_TRUE(testing::HasHostBufferSize(table.data, records * sizeof(ColumnInfo)));
    const auto* info = reinterpret_cast<const ColumnInfo*>(table.data);
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        EXPECT_EQ(std::string_view(info[i].label), kColumns[i].label) << i;
        EXPECT_EQ(info[i].alignRight, kColumns[i].alignRight) << i;
        EXPECT_EQ(info[i].numberKind, kColumns[i].numberKind) << i;
        EXPECT_EQ(info[i].hostColumn, kColumns[i].hostColumn) << i;
        // the rest of the label field is zero
        std::size_t length = kColumns[i].label.size();
        // Each label is NUL-padded to its fixed field width, so the host can read it as a C
        // string.
        for (std::size_t b = length; b < sizeof info[i].label; ++b) ASSERT_EQ(info[i].label[b], 0) << i;
    }
    EXPECT_EQ(info[3].alignRight, 1);
    EXPECT_EQ(info[3].numberKind, kWholeNumber);
    EXPECT_EQ(info[6].hostColumn, kFileSize);
    // The last record is all zeros, which marks the end of the table.
    const char* last = table.data + (records - 1) * sizeof(ColumnInfo);
    for (std::size_t b = 0; b < sizeof(ColumnInfo); ++b) ASSERT_EQ(last[b], 0) << b;
    // With no place to put the table, the call reports kNoMemory.
    EXPECT_EQ(ColumnTable(kNewPlugin, nullptr), kNoMemory);
}

// Each test gets a fresh temporary folder and plug-in state. settings refers to state.settings, so
// state must stay declared above it.
class PluginFilesTest : public ::testing::Test {
protected:
    std::string Write(std::string_view name, const samples::Bytes& bytes) { return dir.Write(name, bytes); }
    static ReplayLayout Chain(std::vector<samples::BlockLayout> blocks) {
        // The "vrsk" tag is the one the traits check, so these images pass the memory-form test of
        // Supports.
        return samples::ReplayOf("vrsk", "body", std::move(blocks));
    }
    testing::TempDir dir;
    PluginState state;
    PluginSettings& settings = state.settings;
    samples::Bytes replay = BuildReplay(Chain({Summary("SUMMARY TEXT"), Comment("line 1\r\nline 2")}));
};

// With a path, Supports checks the extension, case folded, and then the first four bytes. Names
// need not match varesk_*: "four.rpy" holding "vrsk" passes. Short, empty, foreign, missing and
// folder entries fail.
TEST_F(PluginFilesTest, SupportsMemoryAndPathForms) {
    EXPECT_EQ(Supports(kNewPlugin, state, nullptr, 0), 4);
    EXPECT_EQ(Supports(kNewPlugin, state, nullptr, 100), 4);
    EXPECT_EQ(Supports(kVersusPlugin, state, nullptr, 0), 12);
    EXPECT_EQ(Supports(kNewPlugin, state, "vrs", 3), 0);
    EXPECT_EQ(Supports(kNewPlugin, state, "vrsk", 4), 1);  // no extension test in memory form
    EXPECT_EQ(Supports(kNewPlugin, state, "qllt", 4), 0);

    ::mkdir(dir.File("folder.rpy").c_str(), 0755);
    struct Case {
        std::string path;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {Write("varesk_01.rpy", replay), 1},
        {Write("VARESK_02.RPY", replay), 1},
        {Write("varesk_03.rpy.bak", replay), 0},
        {Write("varesk_04", replay), 0},
        {Write("foreign.rpy", testing::BytesOf("qllt0123456789")), 0},
        {Write("three.rpy", testing::BytesOf("vrs")), 0},
        {Write("four.rpy", testing::BytesOf("vrsk")), 1},
        {Write("empty.rpy", {}), 0},
        {dir.File("missing.rpy"), 0},
        {dir.File("folder.rpy"), 0},
    };
    // The counter is shared by every test, so it starts from zero here.
    recordTestCalls = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Supports(kNewPlugin, state, c.path.c_str(), 0), c.expected) << c.path;
        EXPECT_EQ(Supports(kVersusPlugin, state, c.path.c_str(), 0), 0) << c.path;
    }
    EXPECT_EQ(recordTestCalls, 0) << "no name above is a .rep file";
    // Any .rep file reaches the record test, which accepts it whatever it holds.
    EXPECT_EQ(Supports(kVersusPlugin, state, Write("x.rep", replay).c_str(), 0), 1);
    EXPECT_EQ(recordTestCalls, 1);
}

// Each failing case must leave out unchanged. A replay without blocks still gives a row, but it
// has no details or comment to hand out.
TEST_F(PluginFilesTest, DataExportsStatusCodes) {
    ::mkdir(dir.File("folder.rpy").c_str(), 0755);
    const std::string good = Write("varesk_07.rpy", replay);
    const std::string bare = Write("varesk_08.rpy", BuildReplay(Chain({})));
    const std::string folder = dir.File("folder.rpy");
    const std::string empty = Write("empty.rpy", {});
    const std::string foreign = Write("foreign.rpy", testing::BytesOf("qllt-------------"));
    const std::string wrongExtension = Write("varesk_01.txt", replay);
    struct Case {
        const char* name;
        DataKind kind;
        const void* source;
        std::uint32_t size;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"null source", DataKind::Row, nullptr, 0, kCannotRead},
        {"null source, details", DataKind::Details, nullptr, 0, kCannotRead},
        {"path", DataKind::Row, good.c_str(), 0, kDone},
        {"path, details", DataKind::Details, good.c_str(), 0, kDone},
        {"path, comment", DataKind::Comment, good.c_str(), 0, kDone},
        {"memory", DataKind::Row, replay.data(), std::uint32_t(replay.size()), kDone},
        {"memory, comment", DataKind::Comment, replay.data(), std::uint32_t(replay.size()), kDone},
        {"memory, three bytes", DataKind::Row, replay.data(), 3, kNotSupported},
        {"missing file", DataKind::Row, "/nonexistent/varesk_01.rpy", 0, kNotSupported},
        {"directory", DataKind::Row, folder.c_str(), 0, kNotSupported},
        {"empty file", DataKind::Row, empty.c_str(), 0, kNotSupported},
        {"not a replay", DataKind::Details, foreign.c_str(), 0, kNotSupported},
        {"wrong extension", DataKind::Row, wrongExtension.c_str(), 0, kNotSupported},
        {"no blocks: row", DataKind::Row, bare.c_str(), 0, kDone},
        {"no summary: details", DataKind::Details, bare.c_str(), 0, kNotSupported},
        {"no comment: comment", DataKind::Comment, bare.c_str(), 0, kNotSupported},
    };
    for (const Case& c : cases) {
        char* out = kUntouched;
        std::int32_t status = FileData(kNewPlugin, state, c.kind, c.source, c.size, &out);
        EXPECT_EQ(status, c.expected) << c.name;
        // On kDone the buffer is new and the caller frees it with free, as the host does.
        if (status == kDone) {
            EXPECT_NE(out, kUntouched) << c.name;
            std::free(out);
        } else {
            EXPECT_EQ(out, kUntouched) << c.name << ": out must not be touched";
        }
    }
    // A null out pointer gives kNoMemory even for a good file.
    EXPECT_EQ(FileData(kNewPlugin, state, DataKind::Row, good.c_str(), 0, nullptr), kNoMemory);
    char* out = kUntouched;
    recordTestCalls = 0;
    EXPECT_EQ(FileData(kVersusPlugin, state, DataKind::Row, good.c_str(), 0, &out), kNotSupported);
    EXPECT_EQ(out, kUntouched);
    EXPECT_EQ(recordTestCalls, 0) << "a .rpy file is turned down by its name";
}

TEST_F(PluginFilesTest, RowHoldsNumberSummaryAndComment) {
    std::string path = Write("varesk_07.rpy", replay);
    // A row is one fixed-size slot per column, 7 slots in all.
    const std::size_t rowSize = std::size(kColumns) * kSlotSize;
    struct Case {
        const char* name;
        const void* source;
        std::uint32_t size;
        std::int32_t mode;
        std::string_view number;
        std::string_view comment;
    };
    const std::vector<Case> cases = {
        {"path, whole", path.c_str(), 0, kWholeComment, "No.07", "line 1\r\nline 2"},
        {"path, first line", path.c_str(), 0, kFirstLine, "No.07", "line 1"},
        {"memory, slash", replay.data(), std::uint32_t(replay.size()), kLineBreaksAsSlash, "", "line 1/line 2"},
    };
    for (const Case& c : cases) {
        // FileData reads this setting from state on each call, so a change here takes effect on
        // the next row.
        settings[SettingKey::CommentBlt] = c.mode;
        HostBuffer row;
        ASSERT_EQ(FileData(kNewPlugin, state, DataKind::Row, c.source, c.size, &row.data), kDone) << c.name;
        EXPECT_TRUE(testing::HasHostBufferSize(row.data, rowSize)) << c.name;
        EXPECT_EQ(testing::SlotText(row.data, 2), c.number) << c.name;
        EXPECT_EQ(testing::SlotText(row.data, kSummarySlot), "SUMMARY TEXT") << c.name;
        EXPECT_EQ(testing::SlotText(row.data, kCommentSlot), c.comment) << c.name;
        // host columns and columns without a value stay all zero
        for (std::size_t slot : {0u, 1u, 3u, 6u})
            EXPECT_TRUE(testing::AllZero(row.data + slot * kSlotSize, 0, kSlotSize)) << c.name << " slot " << slot;
    }
}

TEST_F(PluginFilesTest, RowOfAReplayWithoutBlocksHasOnlyTheNumber) {
    std::string path = Write("varesk_udAbCd.rpy", BuildReplay(Chain({})));
    HostBuffer row;
    ASSERT_EQ(FileData(kNewPlugin, state, DataKind::Row, path.c_str(), 0, &row.data), kDone);
    EXPECT_EQ(testing::SlotText(row.data, 2), "AbCd");
    for (std::size_t slot = 0; slot < std::size(kColumns); ++slot)
        if (slot != 2) {
            EXPECT_EQ(testing::SlotText(row.data, slot), "") << slot;
        }
}

TEST_F(PluginFilesTest, LongCommentIsCutToItsSlot) {
    // 510 ASCII bytes, then the two-byte Shift-JIS "あ" (0x82 0xA0), then more text.
    std::string comment = std::string(510, 'c') + "\x82\xA0" + std::string(100, 'd');
    samples::Bytes image = BuildReplay(Chain({Comment(comment)}));
    HostBuffer row;
    ASSERT_EQ(FileData(kNewPlugin, state, DataKind::Row, image.data(), std::uint32_t(image.size()), &row.data), kDone);
    // The cut falls before the two-byte character, not inside it, so the slot holds only the 510
    // 'c'.
    EXPECT_EQ(testing::SlotText(row.data, kCommentSlot), std::string(510, 'c'));
    EXPECT_EQ(testing::SlotText(row.data, kSummarySlot), "");  // no summary block: the reader is not called
}

TEST_F(PluginFilesTest, DetailsTextsAndTheirBufferSizes) {
    const std::string summary = "SUMMARY TEXT";
    const std::string comment = "line 1\r\nline 2";
    // An old-generation comment block with spare zeros behind its text: the buffer is the
    // block's size - 11 bytes, not the text's length + 1.
    samples::Bytes spare = BuildReplay(Chain({Summary(summary), Comment(comment, 40)}));
    // A block whose size claims more than the image holds: never more than the image plus one.
    ReplayLayout damaged = Chain({samples::BlockLayout{1, comment + "\0"s, 0xFFFFFFFFu, "USER"}});
    samples::Bytes huge = BuildReplay(damaged);
    struct Case {
        const char* name;
        const PluginDescriptor* plugin;
        DataKind kind;
        const samples::Bytes* image;
        std::string_view text;
        std::size_t size;
    };
    // With the 14-byte comment, the old-generation buffer is 12 + 14 + 41 - 11 = 56 bytes. The
    // damaged block gets 14 + 2 = 16 bytes, and details always get 10240 bytes beyond the summary.
    const std::vector<Case> cases = {
        {"details", &kNewPlugin, DataKind::Details, &replay, summary, summary.size() + 10240},
        {"details, old", &kOldPlugin, DataKind::Details, &replay, summary, summary.size() + 10240},
        {"comment, new", &kNewPlugin, DataKind::Comment, &spare, comment, comment.size() + 1},
        {"comment, old", &kOldPlugin, DataKind::Comment, &spare, comment, 12 + comment.size() + 41 - 11},
        {"comment, old, size past the end", &kOldPlugin, DataKind::Comment, &huge, comment, comment.size() + 2},
    };
    for (const Case& c : cases) {
        HostBuffer text;
        ASSERT_EQ(FileData(*c.plugin, state, c.kind, c.image->data(), std::uint32_t(c.image->size()), &text.data), kDone)
            << c.name;
        EXPECT_TRUE(testing::HasHostBufferSize(text.data, c.size)) << c.name;
        EXPECT_EQ(std::string_view(text.data), c.text) << c.name;
        // The smaller of the expected and recorded sizes, so the zero check reads only bytes the
        // buffer has.
        std::size_t held = std::min(c.size, testing::AllocatedSize(text.data));
        for (std::size_t b = c.text.size(); b < held; ++b) ASSERT_EQ(text.data[b], 0) << c.name << " byte " << b;
    }
}

}  // namespace
}  // namespace pellan
