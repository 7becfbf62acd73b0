// The row of a USER-block replay against the computation it replaces: both blocks' whole texts
// read with FindUserBlock, the summary reader over the whole summary, the whole comment's display
// text cut to its slot. Over many generated replays (texts of CR, LF, CR LF, lead bytes, NULs, long
// lines, texts that cross the read window and the comment head, every display mode and both
// generations), in memory form and in path form, the row must be the same byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "frame/info_row.h"
#include "frame/user_block_worker.h"
#include "platform/files.h"
#include "tests/support/test_support.h"
#include "tools/replay_builder.h"
#include "userblock/folialux_summary.h"
#include "userblock/new_generation_summary.h"
#include "userblock/user_block_reader.h"

namespace pellan {
namespace {

enum class RowField { Version, Name, Stage, Level, Scene, Date, Score, SlowRate, Count };
static_assert(kFieldCount<RowField> == kFieldCount<FolialuxField>);

constexpr ColumnEntry kColumns[] = {
    kFileNameColumn,
    {"No.", kShowsReplayNumber},
    {"Version", Shows(RowField::Version)},
    {"Name", Shows(RowField::Name)},
    {"Stage", Shows(RowField::Stage)},
    {"Level", Shows(RowField::Level)},
    {"Scene", Shows(RowField::Scene)},
    {"Date", Shows(RowField::Date)},
    {"Score", Shows(RowField::Score)},
    {"Slow", Shows(RowField::SlowRate)},
    {"コメント", kShowsComment},
};

constexpr SummaryKey<NewGenerationField> kKeys[] = {
    {"Version ", NewGenerationField::Version}, {"Name ", NewGenerationField::Name},
    {"Score ", NewGenerationField::Score},     {"Stage ", NewGenerationField::Stage},
};

// A new-generation reader (keys at line starts) and an old-generation one (token lines), each
// with its fields in the columns above.
RecordValues ReadKeyLines(std::string_view summary, const PluginSettings&) {
    FieldValues<NewGenerationField> row;
    FillSummaryRow(summary, kKeys, row);
    return row.Values();
}
RecordValues ReadTokenLines(std::string_view summary, const PluginSettings&) {
    FieldValues<FolialuxField> row;
    FillFolialuxSummary(summary, row);
    return row.Values();
}

const UserBlockTraits kTraits[] = {
    {Generation::New, {"vrsk", BlockTail::NulAndZero, BlockTail::NulAndZero},
     {ReplayNumberRule::Match::Pattern, "varesk_??.rpy", 25, ""}, ReadKeyLines},
    {Generation::Old, {"vrsk", BlockTail::NulOnly, BlockTail::NulOnly},
     {ReplayNumberRule::Match::Pattern, "varesk_??.rpy", 25, ""}, ReadTokenLines},
};

// The row as it was computed before the row read only what it shows.
std::string WholeTextRow(const UserBlockTraits& traits, const PluginSettings& settings, const ByteSource& bytes,
                         std::string_view fileName) {
    const std::optional<ReplayHeader> header = ReadReplayHeader(bytes);
    auto summary = header ? FindUserBlock(bytes, *header, BlockType::Summary) : std::nullopt;
    auto comment = header ? FindUserBlock(bytes, *header, BlockType::Comment) : std::nullopt;
    std::vector<char> buffer(std::size(kColumns) * kSlotSize, '\0');
    InfoRow row(buffer.data(), std::size(kColumns));
    const std::string number = fileName.empty() ? "" : ReplayNumberText(fileName, traits.number);
    // The display text of the whole comment, cut to the slot.
    const std::string shown =
        comment ? std::string(CutCommentToSlot(
                      CommentDisplayText(comment->Text(), settings[SettingKey::CommentBlt], traits.generation)))
                : "";
    FillRow(row, kColumns, traits.readSummary(summary ? summary->Text() : "", settings), {number, shown});
    return std::string(buffer.begin(), buffer.end());
}

std::string RowOf(const UserBlockTraits& traits, const PluginSettings& settings, const ByteSource& bytes,
                  std::string_view fileName) {
    char* row = nullptr;
    EXPECT_EQ(FillUserBlockRow(kColumns, traits, settings, bytes, fileName, &row), kDone);
    if (row == nullptr) return {};
    std::string text(row, std::size(kColumns) * kSlotSize);
    std::free(row);
    return text;
}

// Texts made of the bytes that the line, item and character rules turn on, in runs, with a
// length drawn around the sizes where the reading changes: the comment head, the read window.
class TextMaker {
public:
    explicit TextMaker(std::uint32_t seed) : random_(seed) {}
    std::uint32_t Pick(std::uint32_t below) { return std::uint32_t(random_() % below); }

    std::string Length(std::size_t length) {
        static const std::string_view pieces[] = {"a", " ", "\r\n", "\r", "\n", "\x82\xA0", "\x82", "\t",
                                                  "Name ", "Score 7", "Level 3", "Scene 2", "Date 2024/01/02 10:00",
                                                  std::string_view("\0", 1)};
        std::string text;
        while (text.size() < length) {
            const std::string_view piece = pieces[Pick(std::size(pieces))];
            // NULs rarely, so that most texts run to their length.
            if (piece[0] == '\0' && Pick(20) != 0) continue;
            const std::size_t run = Pick(4) == 0 ? Pick(600) + 1 : 1;
            for (std::size_t i = 0; i < run && text.size() < length; ++i) text.append(piece);
        }
        text.resize(length);
        return text;
    }
    std::size_t SomeLength() {
        constexpr std::size_t kEdges[] = {0, 1, 510, 511, 512, 513, 1024, 1025, 1026, 1027, 4000, 65535, 65536, 65537};
        switch (Pick(4)) {
            case 0: {
                const std::size_t edge = kEdges[Pick(std::size(kEdges))] + Pick(3);
                return edge > 0 && Pick(2) == 0 ? edge - 1 : edge;
            }
            case 1: return Pick(3000);
            case 2: return Pick(40);
            default: return Pick(200000);
        }
    }

private:
    std::mt19937 random_;
};

TEST(UserBlockRow, IsTheRowOfTheWholeTexts) {
    testing::TempDir folder;
    TextMaker make(20261214);
    for (int round = 0; round < 600; ++round) {
        std::string summary = make.Length(make.SomeLength());
        std::string comment = make.Length(make.SomeLength());
        // A CR LF at each place where the comment is read in parts: the head's end, the
        // window's end, and alone as the one line break of a long comment.
        if (make.Pick(4) == 0 && !comment.empty()) {
            const std::size_t at[] = {kCommentBytesForCell - 1, kCommentBytesForCell, BlockWindow::kWindowBytes - 1,
                                      512, 510};
            const std::size_t place = at[make.Pick(std::size(at))];
            for (char& c : comment)
                if (c == '\r') c = 'c';
            if (comment.size() < place + 2) comment.resize(place + 2, 'z');
            comment.replace(place, 2, "\r\n");
        }
        std::vector<samples::BlockLayout> blocks;
        if (make.Pick(6) != 0) blocks.push_back(samples::Summary(summary, make.Pick(2)));
        if (make.Pick(6) != 0) blocks.push_back(samples::Comment(comment, make.Pick(2)));
        if (blocks.size() == 2 && make.Pick(2) == 0) std::swap(blocks.front(), blocks.back());
        // A small body keeps the blocks in the page read ahead; a larger one sends the reader to
        // the end of the file.
        const std::string body(make.Pick(2) == 0 ? make.Pick(100) : 4096 + make.Pick(3000), 'b');
        const samples::Bytes image = samples::BuildReplay(samples::ReplayOf("vrsk", body, std::move(blocks)));
        const std::string path = folder.Write("varesk_07.rpy", image);
        SCOPED_TRACE(::testing::Message() << "round " << round << ", summary " << summary.size() << ", comment "
                                          << comment.size());
        for (const UserBlockTraits& traits : kTraits) {
            for (int mode = 0; mode < 3; ++mode) {
                PluginSettings settings;
                settings[SettingKey::CommentBlt] = mode;
                const MemorySource memory(ByteView(image.data(), image.size()));
                const std::string expected = WholeTextRow(traits, settings, memory, "");
                ASSERT_EQ(RowOf(traits, settings, memory, ""), expected) << "memory, mode " << mode;
                platform::FileReader file;
                ASSERT_TRUE(file.Open(path));
                ASSERT_EQ(RowOf(traits, settings, file, path), WholeTextRow(traits, settings, memory, path))
                    << "path, mode " << mode;
            }
        }
    }
}

}  // namespace
}  // namespace pellan
