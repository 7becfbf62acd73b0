// The USER-block walk over chains made with the replay builder, damaged ones included.
#include "userblock/user_block_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "tools/replay_builder.h"
#include "userblock/summary_lines.h"

namespace pellan {
namespace {

using namespace std::string_view_literals;
using namespace std::string_literals;

// Every line of a summary, whole.
std::vector<std::string> LinesOf(const SummaryLines& summary, LineEnds ends) {
    // Each line is copied into a string of its own, so that lines from a summary read through the
    // window and from one built on a found text can be compared as plain vectors.
    std::vector<std::string> lines;
    summary.ForEach(ends, kWholeLine, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}
using samples::BlockLayout;
using samples::BuildReplay;
using samples::Comment;
using samples::ReplayLayout;
using samples::Summary;

constexpr std::string_view kMagic = "vrsk";
const std::string kBody = "replay body";  // the USER chain starts at 16 + 11 = 27

// Without a size, the written size is 12 plus the body length: Block(1, "xyz") reads back a block
// size of 15. In these tests type 1 is found as a comment, and type 2 is skipped whether a summary
// or a comment is wanted.
BlockLayout Block(std::uint8_t type, std::string body, std::optional<std::uint32_t> size = std::nullopt) {
    BlockLayout block;
    block.type = type;
    block.body = std::move(body);
    block.size = size;
    return block;
}

// The walk as the plug-ins start it: from the header, read first; no blocks without one.
std::optional<FoundUserBlock> Find(const ByteSource& source, BlockType type) {
    // A source shorter than a whole header gives no header, so there is no walk and the result is
    // nullopt.
    const std::optional<ReplayHeader> header = ReadReplayHeader(source);
    return header ? FindUserBlock(source, *header, type) : std::nullopt;
}

// Every chain here has the same magic and body, so its first block header starts at offset 27.
ReplayLayout Chain(std::vector<BlockLayout> blocks) {
    return samples::ReplayOf(std::string(kMagic), kBody, std::move(blocks));
}

// Only the USER offset written into the header changes, and the bytes stay as built, so the offset
// can point before, into or past the chain.
ReplayLayout WithOffset(ReplayLayout replayLayout, std::uint32_t offset) {
    replayLayout.userOffset = offset;
    return replayLayout;
}

// The built image is cut to size bytes, which can end it inside a block header or a body.
ReplayLayout CutTo(ReplayLayout replayLayout, std::size_t size) {
    replayLayout.truncateTo = size;
    return replayLayout;
}

struct WalkCase {
    const char* name;
    ReplayLayout replayLayout;
    BlockType wanted;
    std::optional<std::string> text;           // nothing: no block found
    // Left empty where the written size depends on how the builder pads a text block.
    std::optional<std::uint32_t> blockSize;    // checked when given
};

TEST(FindUserBlock, WalksTheChain) {
    // The 16 header bytes plus the 11-byte body. Cuts are counted from here: a Summary("s") block
    // takes 15 bytes, so cutting at 27 + 15 + 12 leaves only the comment's header, found with an
    // empty text, and one byte less leaves a fragment that is not found.
    const std::size_t chainStart = 16 + kBody.size();
    const std::vector<WalkCase> cases = {
        {"other type first", Chain({Block(2, "xx\0"s), Summary("sum"), Comment("note")}), BlockType::Comment, "note", 12 + 6},
        {"summary behind other type", Chain({Block(2, "xx\0"s), Summary("sum"), Comment("note")}), BlockType::Summary, "sum", 12 + 5},
        {"first of two summaries", Chain({Summary("one"), Summary("two")}), BlockType::Summary, "one", std::nullopt},
        {"no comment block", Chain({Summary("sum")}), BlockType::Comment, std::nullopt, std::nullopt},
        {"empty chain", Chain({}), BlockType::Summary, std::nullopt, std::nullopt},
        // a size of 12 or less skips nothing: the next header follows 12 bytes after this one
        {"size 0 skips nothing", Chain({Block(2, "", 0u), Comment("c")}), BlockType::Comment, "c", std::nullopt},
        {"size 11 skips nothing", Chain({Block(2, "", 11u), Comment("c")}), BlockType::Comment, "c", std::nullopt},
        {"size 12 skips nothing", Chain({Block(2, "", 12u), Comment("c")}), BlockType::Comment, "c", std::nullopt},
        {"size 0xFFFFFFFF ends the walk", Chain({Block(2, "xx", 0xFFFFFFFFu), Comment("c")}), BlockType::Comment, std::nullopt, std::nullopt},
        {"size past the end ends the walk", Chain({Block(2, "xx", 12 + 2 + 12 + 3 + 1), Comment("c", 0)}), BlockType::Comment, std::nullopt, std::nullopt},
        {"size to the very end ends the walk", Chain({Block(2, "xx", 12 + 2 + 12 + 2), Comment("c", 0)}), BlockType::Comment, std::nullopt, std::nullopt},
        // a wanted block whose size leaves no room for a body is found with an empty text
        {"wanted size 0", Chain({Block(1, "abc\0"s, 0u)}), BlockType::Comment, "", 0u},
        {"wanted size 11", Chain({Block(1, "abc\0"s, 11u)}), BlockType::Comment, "", 11u},
        {"wanted size 12", Chain({Block(1, "abc\0"s, 12u)}), BlockType::Comment, "", 12u},
        {"wanted size 0xFFFFFFFF", Chain({Block(1, "abc\0"s, 0xFFFFFFFFu)}), BlockType::Comment, "abc", 0xFFFFFFFFu},
        {"body cut by the end", CutTo(Chain({Comment("abcdef")}), chainStart + 12 + 2), BlockType::Comment, "ab", 12 + 8},
        {"header only", CutTo(Chain({Summary("s"), Comment("abc")}), chainStart + 15 + 12), BlockType::Comment, "", std::nullopt},
        {"trailing fragment", CutTo(Chain({Summary("s"), Comment("abc")}), chainStart + 15 + 11), BlockType::Comment, std::nullopt, std::nullopt},
        {"body without NUL", Chain({Block(1, "xyz")}), BlockType::Comment, "xyz", 15u},
        {"text ends at the first NUL", Chain({Block(1, "ab\0cd\0"s)}), BlockType::Comment, "ab", std::nullopt},
        {"marker other than USER", Chain({[] { auto b = Comment("fake"); b.marker = "USEX"; return b; }(), Comment("real")}),
         BlockType::Comment, "real", std::nullopt},
        {"USER offset 0", WithOffset(Chain({Summary("s")}), 0), BlockType::Summary, std::nullopt, std::nullopt},
        {"USER offset at the size", WithOffset(Chain({}), std::uint32_t(chainStart)), BlockType::Summary, std::nullopt, std::nullopt},
        {"USER offset beyond the size", WithOffset(Chain({Summary("s")}), 1000), BlockType::Summary, std::nullopt, std::nullopt},
        {"USER offset 0xFFFFFFFF", WithOffset(Chain({Summary("s")}), 0xFFFFFFFFu), BlockType::Summary, std::nullopt, std::nullopt},
        {"USER offset into the body", WithOffset(Chain({Summary("s")}), 16 + 4), BlockType::Summary, std::nullopt, std::nullopt},
    };
    for (const WalkCase& c : cases) {
        samples::Bytes image = BuildReplay(c.replayLayout);
        auto found = Find(MemorySource(ByteView(image.data(), image.size())), c.wanted);
        // Presence is asserted before text is dereferenced, so a case expecting nothing never
        // reads *c.text.
        ASSERT_EQ(found.has_value(), c.text.has_value()) << c.name;
        if (!found) continue;
        EXPECT_EQ(found->Text(), *c.text) << c.name;
        if (c.blockSize) {
            EXPECT_EQ(found->blockSize, *c.blockSize) << c.name;
        }
        // Even a size of 0xFFFFFFFF must not claim more bytes than the image has.
        EXPECT_LE(found->heldBytes, image.size()) << c.name;
    }
}

TEST(ReadReplayHeader, NeedsAWholeHeader) {
    samples::Bytes image = BuildReplay(Chain({Summary("s")}));
    // A header needs 16 bytes: every shorter prefix, down to none, is refused.
    for (std::size_t size : {0, 3, 4, 15}) {
        EXPECT_FALSE(ReadReplayHeader(MemorySource(ByteView(image.data(), size)))) << size;
    }
    const std::optional<ReplayHeader> header = ReadReplayHeader(MemorySource(ByteView(image.data(), 16)));
    ASSERT_TRUE(header);
    // Read from only 16 bytes, the header still gives the USER offset 27 written into it.
    EXPECT_EQ(header->userOffset, 16 + kBody.size());
    EXPECT_TRUE(std::equal(header->bytes.begin(), header->bytes.end(), image.begin()));
}

TEST(FindUserBlock, HeldSizeAndByteAfterText) {
    struct Case {
        std::uint32_t blockSize;
        std::string body;
        std::uint32_t held;
        std::uint8_t after;
    };
    // held is the block size less 11 while the body is present in full (17 - 11 = 6 here, five
    // bytes plus one), and otherwise the bytes present plus one. byteAfterText is the byte after
    // the NUL ending the text, or 0 where there is none.
    const std::vector<Case> cases = {
        {12 + 5, "sum\0\x07"s, 12 + 5 - 11, 7},
        {12 + 4, "sum\0"s, 5, 0},
        {12 + 3, "sum", 4, 0},                 // no NUL in the block
        {12 + 6, "\0\0\0\0\0\0"s, 7, 0},
        {0xFFFFFFFFu, "ab\0\x09"s, 5, 9},      // never more than the image holds plus one
        {12, "", 1, 0},
        {5, "", 1, 0},
        // texts around the 64 KiB the walk reads at a time: inside its first read, and past it
        {12 + 65000 + 2, std::string(65000, 'a') + "\0\x05"s, 65000 + 3, 5},
        {12 + 70000 + 2, std::string(70000, 'b') + "\0\x03"s, 70000 + 3, 3},
        {12 + 140000, std::string(140000, 'c'), 140000 + 1, 0},
    };
    for (const Case& c : cases) {
        // Body and size are set after Comment("") so that every byte of the block is the case's
        // own, with no terminator added.
        auto block = Comment("");
        block.body = c.body;
        block.size = c.blockSize;
        samples::Bytes image = BuildReplay(Chain({block}));
        auto found = Find(MemorySource(ByteView(image.data(), image.size())), BlockType::Comment);
        ASSERT_TRUE(found) << c.blockSize;
        // With no NUL in the body, find gives npos and substr keeps the whole body.
        EXPECT_EQ(found->Text(), c.body.substr(0, c.body.find('\0'))) << c.blockSize;
        EXPECT_EQ(found->HeldSize(), c.held) << c.blockSize;
        EXPECT_EQ(found->byteAfterText, c.after) << c.blockSize;
    }
}

TEST(ReadUserText, GivesTheTextOfTheFirstWantedBlock) {
    // Text bytes above 0x7F and CR LF pairs must come back exactly as stored.
    samples::Bytes image = BuildReplay(Chain({Block(2, "x\0"s), Summary("\x83\x76\x83\x8C\x83\x43"), Comment("a\r\nb")}));
    const MemorySource source(ByteView(image.data(), image.size()));
    const ReplayHeader header = *ReadReplayHeader(source);
    std::string text;
    ASSERT_TRUE(ReadUserText(source, header, BlockType::Summary, text));
    EXPECT_EQ(text, "\x83\x76\x83\x8C\x83\x43");
    ASSERT_TRUE(ReadUserText(source, header, BlockType::Comment, text));
    EXPECT_EQ(text, "a\r\nb");
    samples::Bytes bare = BuildReplay(Chain({}));
    const MemorySource bareSource(ByteView(bare.data(), bare.size()));
    // A chain with no blocks gives false rather than an empty text.
    EXPECT_FALSE(ReadUserText(bareSource, *ReadReplayHeader(bareSource), BlockType::Summary, text));
}

// A source that counts the bytes read from it, to show how often a walk reads them.
class CountingSource final : public ByteSource {
public:
    // The base class is given the image length up front, before any read.
    explicit CountingSource(ByteView bytes) : bytes_(bytes) { SetSize(bytes.size()); }
    std::uint64_t bytesRead = 0;

private:
    bool ReadInside(std::uint64_t offset, void* out, std::uint32_t count) const override {
        std::memcpy(out, bytes_.data() + offset, count);
        // ReadInside is const, and the count is only a record of reads, not part of the source's
        // state.
        const_cast<CountingSource*>(this)->bytesRead += count;
        return true;
    }
    ByteView bytes_;
};

// Blocks of 13 bytes are too large to be stepped over inside one read window by the quick
// loop, which must not then read a whole window again for each of them.
TEST(FindUserBlock, ReadsAChainOfSmallBlocksAboutOnce) {
    // 80000 blocks of 13 bytes make an image of about 1 MB. Reading a 64 KiB window again for each
    // block would come to about 5 GB, far past the bound below.
    std::vector<BlockLayout> blocks(80000, Block(2, "x"));
    blocks.push_back(Summary("sum"));
    const samples::Bytes image = BuildReplay(Chain(std::move(blocks)));
    CountingSource source(ByteView(image.data(), image.size()));
    auto found = Find(source, BlockType::Summary);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Text(), "sum");
    // Twice the image size allows for overlapping windows but not for a read per block.
    EXPECT_LE(source.bytesRead, 2 * image.size());
}

// The row's one walk for both blocks finds what a walk for each type finds, on chains of every
// kind: other types, repeated types, sizes below the header, past the end, cut files, offsets;
// and the row's views of a found block's text (the whole text, its head, whether it holds a
// CR LF) give what FindUserBlock reads of it.
TEST(LocateUserBlocks, OneWalkFindsWhatAWalkForEachTypeFinds) {
    // A fixed seed lets a failing round, named in the trace, come back the same. pick(below) gives
    // 0 to below - 1.
    std::mt19937 random(20261213);
    auto pick = [&](std::uint32_t below) { return std::uint32_t(random() % below); };
    // The last text has its length given, since it holds a NUL that a plain literal would end at.
    const std::string_view texts[] = {"", "a", "sum", "a longer\r\ncomment text", std::string_view("x\0y\r\n", 5)};
    for (int round = 0; round < 3000; ++round) {
        std::vector<BlockLayout> blocks;
        for (std::uint32_t n = pick(6); n > 0; --n) {
            BlockLayout block = samples::TextBlock(std::uint8_t(pick(3)), texts[pick(5)], pick(2));
            // One block in four gets a bad size: a quarter of these a size near 0xFFFFFFFF, the
            // rest 0 to 39, which covers sizes below the 12-byte header.
            if (pick(4) == 0) block.size = pick(4) == 0 ? 0xFFFFFFF0u : pick(40);
            if (pick(8) == 0) block.marker = "USEX";
            blocks.push_back(std::move(block));
        }
        ReplayLayout replay = Chain(std::move(blocks));
        // One replay in six points its USER offset anywhere from 0 to 119, which includes the
        // header and the body.
        if (pick(6) == 0) replay.userOffset = pick(120);
        samples::Bytes image = BuildReplay(replay);
        // One image in five is cut to any length from empty up to whole.
        if (pick(5) == 0) image.resize(pick(std::uint32_t(image.size()) + 1));
        SCOPED_TRACE(::testing::Message() << "round " << round);

        const MemorySource source(ByteView(image.data(), image.size()));
        // The places that LocateUserBlocks gives are read later through the same window, so one
        // window serves both.
        BlockWindow window(source);
        const std::optional<ReplayHeader> header = ReadReplayHeader(source);
        // With no header both places stay empty, as Find then gives nullopt for each type.
        const UserBlockPlaces both = header ? LocateUserBlocks(source, window, *header) : UserBlockPlaces{};
        const std::optional<FoundUserBlock> alone[] = {Find(source, BlockType::Summary), Find(source, BlockType::Comment)};
        // Index 0 is the summary and 1 the comment, in the same order as alone.
        const std::optional<UserBlockPlace>* together[] = {&both.summary, &both.comment};
        for (int type = 0; type < 2; ++type) {
            ASSERT_EQ(together[type]->has_value(), alone[type].has_value()) << "type " << type;
            if (!alone[type]) continue;
            const UserBlockPlace& a = **together[type];
            const FoundUserBlock& b = *alone[type];
            EXPECT_EQ(a.blockSize, b.blockSize);
            EXPECT_EQ(a.heldBytes, b.heldBytes);
            std::string_view head;
            // crLf starts true, so a text without CR LF passes only if TextHoldsCrLf sets it to
            // false.
            bool crLf = true;
            for (LineEnds ends : {LineEnds::CrLfOnly, LineEnds::CrLfThenLf})
                EXPECT_EQ(LinesOf(SummaryLines(window, a), ends), LinesOf(SummaryLines(b.text), ends));
            ASSERT_TRUE(TextHoldsCrLf(window, a, crLf));
            EXPECT_EQ(crLf, b.text.find("\r\n") != std::string::npos);
            // The head is the first 4 bytes of the text, or the whole text when it is shorter, as
            // with substr.
            ASSERT_TRUE(ViewTextHead(window, a, 4, head));
            EXPECT_EQ(head, b.text.substr(0, 4));
        }
    }
}

}  // namespace
}  // namespace pellan
