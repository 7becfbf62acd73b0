// The row of a USER-block replay against the computation it replaces: both blocks' whole texts
// read with FindUserBlock, the summary reader over the lines of the whole summary, the whole
// comment's display text cut to its slot. Over many generated replays (texts of CR, LF, CR LF,
// lead bytes, NULs, keys, labels and items, lines longer than a window, a CR LF or a key across
// a window's edge, texts that cross the read window and the comment head, every display mode,
// the four summary readers), in memory form and in path form, the row must be the same byte for
// byte.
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
#include "plugins/mossel/characters.h"
#include "plugins/peltra/characters.h"
#include "userblock/bloomfrey_summary.h"
#include "userblock/folialux_summary.h"
#include "userblock/new_generation_summary.h"
#include "userblock/noctevar_summary.h"
#include "userblock/user_block_reader.h"

namespace pellan {
namespace {

// A column for each field of the readers below, by the fields' numbers.
enum class RowField { F0, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, Count };
static_assert(kFieldCount<RowField> >= kFieldCount<NoctevarField> &&
              kFieldCount<RowField> >= kFieldCount<FolialuxField> &&
              kFieldCount<RowField> >= kFieldCount<BloomfreyField> &&
              kFieldCount<RowField> >= kFieldCount<NewGenerationField>);

constexpr ColumnEntry kColumns[] = {
    kFileNameColumn,
    {"No.", kShowsReplayNumber},
    {"0", Shows(RowField::F0)}, {"1", Shows(RowField::F1)},   {"2", Shows(RowField::F2)},
    {"3", Shows(RowField::F3)}, {"4", Shows(RowField::F4)},   {"5", Shows(RowField::F5)},
    {"6", Shows(RowField::F6)}, {"7", Shows(RowField::F7)},   {"8", Shows(RowField::F8)},
    {"9", Shows(RowField::F9)}, {"10", Shows(RowField::F10)}, {"11", Shows(RowField::F11)},
    {"コメント", kShowsComment},
};

constexpr SummaryKey<NewGenerationField> kKeys[] = {
    {"Version ", NewGenerationField::Version}, {"Name ", NewGenerationField::Name},
    {"Score ", NewGenerationField::Score},     {"Stage ", NewGenerationField::Stage},
    {"Slow Rate ", NewGenerationField::SlowRate},
};

// A new-generation reader (keys at line starts) and the old-generation ones (token lines,
// label lines), each with its fields in the columns above.
RecordValues ReadKeyLines(const SummaryLines& summary, const PluginSettings&) {
    FieldValues<NewGenerationField> row;
    FillSummaryRow(summary, kKeys, row);
    return row.Values();
}
RecordValues ReadTokenLines(const SummaryLines& summary, const PluginSettings&) {
    FieldValues<FolialuxField> row;
    FillFolialuxSummary(summary, row);
    return row.Values();
}
RecordValues ReadNoctevarLines(const SummaryLines& summary, const PluginSettings& settings) {
    FieldValues<NoctevarField> row;
    FillNoctevarSummary(summary, kNoctevarCharacters, settings[SettingKey::CommentBlt], row);
    return row.Values();
}
RecordValues ReadBloomfreyLines(const SummaryLines& summary, const PluginSettings& settings) {
    FieldValues<BloomfreyField> row;
    FillBloomfreySummary(summary, kBloomfreyCharacters, settings[SettingKey::CommentBlt], row);
    return row.Values();
}

constexpr ReplayNumberRule kNumber{ReplayNumberRule::Match::Pattern, "varesk_??.rpy", 25, ""};
constexpr ReplayFormat kOldFormat{"vrsk", BlockTail::NulOnly, BlockTail::NulOnly};
// The label readers take the display mode as their NameBlt, so that each notation is met.
const UserBlockTraits kTraits[] = {
    {Generation::New, {"vrsk", BlockTail::NulAndZero, BlockTail::NulAndZero}, kNumber, ReadKeyLines},
    {Generation::Old, kOldFormat, kNumber, ReadTokenLines},
    {Generation::Old, kOldFormat, kNumber, ReadNoctevarLines},
    {Generation::Old, kOldFormat, kNumber, ReadBloomfreyLines},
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
    FillRow(row, kColumns, traits.readSummary(SummaryLines(summary ? summary->Text() : ""), settings), {number, shown});
    return std::string(buffer.begin(), buffer.end());
}

// The first column where two rows differ, with both slots up to their NUL: a row is too long
// to print whole.
std::string Difference(const std::string& row, const std::string& expected) {
    for (std::size_t column = 0; column < std::size(kColumns); ++column) {
        const std::string a = row.substr(column * kSlotSize, kSlotSize), b = expected.substr(column * kSlotSize, kSlotSize);
        if (a != b)
            return "column " + std::to_string(column) + ": " + ::testing::PrintToString(std::string(a.c_str())) +
                   " against " + ::testing::PrintToString(std::string(b.c_str()));
    }
    return "none";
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
                                                  "Slow Rate 1.5", "\r\nVersion 1.00", "\r\nプレイヤー名\t",
                                                  "\r\nキャラ名\t朝霧　志乃", "\r\n対戦キャラ\t遥 vs 雫",
                                                  "\r\nモード\tEasy", "\r\n使用キャラ\t凛", "\r\n難易度\tNormal",
                                                  "\r\nカード名\tNo.210", "vs", std::string_view("\0", 1)};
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

// Lines that the walk through the window reads in parts: a CR LF or a key across a window's
// edge (a CR the last byte of one window, its LF the first of the next), a summary without any
// CR LF (one long line, or LF lines in the new generation), lines longer than a window whose
// key or label and items come at their start, after long runs of separators, or at their end,
// and lines longer than a window of items and runs about as long as a shortened line keeps.
void PlaceSummaryEdges(TextMaker& make, std::string& summary) {
    constexpr std::size_t kWindow = BlockWindow::kWindowBytes;
    switch (make.Pick(6)) {
        case 0: {
            const std::size_t at[] = {kWindow - 1, kWindow - 2, kWindow - 3, 2 * kWindow - 1, kWindow - 600, 4095, 4096};
            const std::string_view put[] = {"\r\n", "\r\nName x\r\n", "\r\nScore 123\r\n", "\r\nプレイヤー名\tz\r\n",
                                            "\r\nDate 1 2\r\n", "\n"};
            const std::size_t place = at[make.Pick(std::size(at))];
            const std::string_view piece = put[make.Pick(std::size(put))];
            if (summary.size() < place + piece.size()) summary.resize(place + piece.size(), 'z');
            summary.replace(place, piece.size(), piece);
            break;
        }
        case 1:
            for (char& c : summary)
                if (c == '\r') c = 'c';
            break;
        case 2: {
            const std::string_view starts[] = {"Name ", "Date ", "Slow Rate ", "Level", "プレイヤー名\t", "対戦キャラ\t", ""};
            const std::string_view runs[] = {"", " ", "\t", "a"};
            summary.clear();
            for (std::uint32_t lines = make.Pick(3) + 1; lines > 0; --lines) {
                summary += starts[make.Pick(std::size(starts))];
                const std::string_view run = runs[make.Pick(std::size(runs))];
                for (std::size_t n = make.Pick(2) == 0 ? kWindow + make.Pick(kWindow) : make.Pick(700); n > 0; --n)
                    summary += run;
                std::string rest = make.Length(make.Pick(2) == 0 ? kWindow + make.Pick(2 * kWindow) : make.Pick(2000));
                for (char& c : rest)
                    if (c == '\r' || c == '\0') c = 'c';
                summary += rest;
                summary += make.Pick(4) == 0 ? "\n" : "\r\n";
            }
            break;
        }
        case 3: {
            // Lines longer than a window made of items and runs of separators, each of a length
            // around what a shortened line keeps of it (513 bytes) or the window's, with
            // double-byte characters and lone lead bytes across those edges, and values that a
            // reader splits again at spaces ("A vs B") with their parts far apart.
            const std::string_view words[] = {"プレイヤー名", "対戦キャラ", "使用キャラ", "モード", "Easy", "vs", "遥",
                                              "雫", "Name", "Date", "Slow", "Rate", "Score", "a", "\x82\xA0", "\x82"};
            const std::string_view runs[] = {"\t", " ", "\t ", "a", "\x82\xA0", "\x82", "遥"};
            const std::size_t lengths[] = {1, 2, 511, 512, 513, 514, 515, 1025, kWindow - 1, kWindow, kWindow + 1};
            const auto runOf = [&](std::string_view run) {
                std::string text;
                const std::size_t bytes = lengths[make.Pick(std::size(lengths))] + make.Pick(3);
                for (std::size_t n = 0; n < bytes; n += run.size()) text += run;
                return text;
            };
            summary.clear();
            for (std::uint32_t lines = make.Pick(3) + 1; lines > 0; --lines) {
                std::string line;
                // Often a label and a value whose parts are far apart: "遥", spaces, "vs", spaces, "雫".
                if (make.Pick(2) == 0) {
                    const std::string_view labels[] = {"対戦キャラ", "使用キャラ", "プレイヤー名", "Date", "Slow"};
                    line += labels[make.Pick(std::size(labels))];
                    line += runOf(make.Pick(2) == 0 ? "\t" : " ");
                    line += make.Pick(2) == 0 ? "遥" : "Rate";
                    // A long first part with a TAB or space inside a double-byte character
                    // (a lead byte before it), which neither ends the value nor the part.
                    if (make.Pick(2) == 0) {
                        line += runOf("a");
                        line += make.Pick(2) == 0 ? "\x82\tx" : "\x82 x";
                    }
                    line += runOf(" ");
                    line += "vs";
                    line += runOf(" ");
                    line += "雫";
                }
                while (line.size() < kWindow || make.Pick(3) != 0) {
                    if (make.Pick(2) == 0) {
                        line += words[make.Pick(std::size(words))];
                        continue;
                    }
                    line += runOf(runs[make.Pick(std::size(runs))]);
                    if (line.size() > 4 * kWindow) break;
                }
                summary += line;
                summary += make.Pick(6) == 0 ? "\n" : "\r\n";
            }
            break;
        }
        default: break;
    }
}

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
        PlaceSummaryEdges(make, summary);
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
                SCOPED_TRACE(::testing::Message() << "reader " << &traits - kTraits << ", mode " << mode);
                PluginSettings settings;
                settings[SettingKey::CommentBlt] = mode;
                const MemorySource memory(ByteView(image.data(), image.size()));
                const std::string expected = WholeTextRow(traits, settings, memory, "");
                const std::string inMemory = RowOf(traits, settings, memory, "");
                ASSERT_TRUE(inMemory == expected) << "memory, " << Difference(inMemory, expected);
                platform::FileReader file;
                ASSERT_TRUE(file.Open(path));
                const std::string byPath = RowOf(traits, settings, file, path);
                const std::string expectedByPath = WholeTextRow(traits, settings, memory, path);
                ASSERT_TRUE(byPath == expectedByPath) << "path, " << Difference(byPath, expectedByPath);
            }
        }
    }
}

}  // namespace
}  // namespace pellan
