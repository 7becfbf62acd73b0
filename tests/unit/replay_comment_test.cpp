// The comment rewrite, byte for byte, and saving and loading through real files.
#include "userblock/replay_comment.h"
#include "dialogs/comment_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <tuple>
#include <vector>

#include "tests/support/edited_bytes.h"
#include "tests/support/test_support.h"
#include "tools/replay_builder.h"
#include "util/byte_load.h"

namespace pellan {
namespace {

using namespace std::string_view_literals;
using namespace std::string_literals;
using samples::BlockLayout;
using samples::BuildReplay;
using samples::Comment;
using samples::ReplayLayout;
using samples::Summary;

// Both the summary and the comment end their text with a NUL and one zero byte, so a text of n
// bytes makes a block of n + 14 bytes: a 12-byte block header, the n bytes, the NUL and the zero.
constexpr ReplayFormat kNewFormat{"vrsk", BlockTail::NulAndZero, BlockTail::NulAndZero};
// Only a NUL after each text, so a text of n bytes makes a block of n + 13 bytes.
constexpr ReplayFormat kQuilletFormat{"vrsk", BlockTail::NulOnly, BlockTail::NulOnly};
// The summary keeps the one byte that followed its NUL in the original, or gets a zero when there
// was none, while the comment takes a NUL only; the "kept byte" case traces "sum\0\x05\x06" to
// "sum\0\x05".
constexpr ReplayFormat kPeltraFormat{"vrsk", BlockTail::NulAndKeptByte, BlockTail::NulOnly};
// The body lies between the 16-byte header and the USER blocks, so here the blocks start at 16 +
// 10 = 26, and every rewrite must leave these ten bytes untouched.
const std::string kBody = "BODY-BYTES";

// A block of the given type and raw body; a set size is recorded as the block's size instead of
// one that fits the body, which the refusal cases use to write sizes 0, 11 and 40, and one rewrite
// case uses for a whole empty block of 12.
BlockLayout Block(std::uint8_t type, std::string body, std::optional<std::uint32_t> size = std::nullopt) {
    BlockLayout block;
    block.type = type;
    block.body = std::move(body);
    block.size = size;
    return block;
}

// Originals keep the default count 0xFF, which matches none of the chains here, so a rewrite that
// copied header byte 7 instead of setting it fails the byte-7 check.
ReplayLayout Chain(std::vector<BlockLayout> blocks, std::uint8_t count = 0xFF) {
    ReplayLayout replayLayout = samples::ReplayOf("vrsk", kBody, std::move(blocks));
    replayLayout.blockCount = count;
    return replayLayout;
}

// The replay's new contents under the comment's pieces, computed over the bytes in memory of a
// replay with a header.
std::optional<Bytes> CommentRewritten(const Bytes& image, const ReplayFormat& format, std::string_view comment) {
    // The header and the edit pieces are both read through this one source over the in-memory
    // image.
    const MemorySource source(ViewOf(image));
    const std::optional<ReplayHeader> header = ReadReplayHeader(source);
    // Without a readable header there is nothing to rewrite, and the caller's ASSERT_TRUE reports
    // it.
    if (!header) return std::nullopt;
    // The pieces are applied to the original bytes, so the result shows both the kept ranges and
    // the newly written ones.
    return testing::EditedBytes(ViewOf(image), CommentEditPieces(source, *header, format, comment).pieces);
}

// One rewrite: the original chain, the comment to save and the replay that must come out, with
// format choosing the tail after each text.
struct RewriteCase {
    const char* name;
    const ReplayFormat* format;
    ReplayLayout original;
    std::string comment;
    ReplayLayout expected;  // the same header and body; blockCount as the rewrite must set it
};

TEST(CommentEditPieces, WritesPrefixSummaryAndCommentExactly) {
    // Each case traces one rule: blocks other than the first summary and the comment are dropped,
    // the summary text is cut at its NUL and given the format's tail, the comment is cut at its
    // first NUL and stored only when not empty, and byte 7 counts the blocks written, 0 when none
    // are left.
    const std::vector<RewriteCase> cases = {
        {"new generation", &kNewFormat, Chain({Block(2, "other\0"s), Summary("sum"), Comment("old")}), "new",
         Chain({Block(0, "sum\0\0"s), Block(1, "new\0\0"s)}, 2)},
        {"NulOnly", &kQuilletFormat, Chain({Block(2, "other\0"s), Summary("sum", 0), Comment("old", 0)}), "new",
         Chain({Block(0, "sum\0"s), Block(1, "new\0"s)}, 2)},
        {"kept byte", &kPeltraFormat, Chain({Block(0, "sum\0\x05\x06"s), Comment("old", 0)}), "new",
         Chain({Block(0, "sum\0\x05"s), Block(1, "new\0"s)}, 2)},
        {"zero, not the byte after the NUL", &kNewFormat, Chain({Block(0, "sum\0\x05"s)}), "", Chain({Block(0, "sum\0\0"s)}, 1)},
        {"kept byte absent", &kPeltraFormat, Chain({Block(0, "sum\0"s)}), "new",
         Chain({Block(0, "sum\0\0"s), Block(1, "new\0"s)}, 2)},
        {"kept byte of a text without NUL", &kPeltraFormat, Chain({Block(0, "sum")}), "",
         Chain({Block(0, "sum\0\0"s)}, 1)},
        {"empty comment drops the comment block", &kNewFormat, Chain({Summary("sum"), Comment("old")}), "",
         Chain({Block(0, "sum\0\0"s)}, 1)},
        {"nothing left", &kNewFormat, Chain({Comment("old"), Block(3, "x\0"s)}), "", Chain({}, 0)},
        {"no summary", &kNewFormat, Chain({Comment("old")}), "new", Chain({Block(1, "new\0\0"s)}, 1)},
        {"second summary dropped", &kNewFormat, Chain({Summary("one"), Summary("two")}), "c",
         Chain({Block(0, "one\0\0"s), Block(1, "c\0\0"s)}, 2)},
        {"summary without NUL", &kNewFormat, Chain({Block(0, "abc")}), "", Chain({Block(0, "abc\0\0"s)}, 1)},
        {"empty summary text, two zeros", &kNewFormat, Chain({Block(0, "\0junk"s)}), "", Chain({Block(0, "\0\0"s)}, 1)},
        {"empty summary text, one zero", &kQuilletFormat, Chain({Block(0, "\0junk"s)}), "", Chain({Block(0, "\0"s)}, 1)},
        {"comment cut at its NUL", &kNewFormat, Chain({}), "ab\0cd"s, Chain({Block(1, "ab\0\0"s)}, 1)},
        {"Shift-JIS lines", &kQuilletFormat, Chain({}), "\x82\xA0\r\n\x95\x5C", Chain({Block(1, "\x82\xA0\r\n\x95\x5C\0"s)}, 1)},
        {"USER offset at the size", &kNewFormat, Chain({}), "c", Chain({Block(1, "c\0\0"s)}, 1)},
        {"a whole block of 12 bytes", &kNewFormat, Chain({Block(2, "", 12u), Summary("sum")}), "",
         Chain({Block(0, "sum\0\0"s)}, 1)},
    };
    for (const RewriteCase& c : cases) {
        // The rewrite runs over one build and is compared, byte for byte, with a separate build of
        // the expected layout.
        samples::Bytes original = BuildReplay(c.original);
        auto rewritten = CommentRewritten(original, *c.format, c.comment);
        // An ASSERT inside the loop ends the whole test at the first case that cannot be
        // rewritten; the streamed case name tells which one.
        ASSERT_TRUE(rewritten) << c.name;
        samples::Bytes expected = BuildReplay(c.expected);
        EXPECT_EQ(*rewritten, expected) << c.name;
        // The header fields straight from the bytes, independent of the builder.
        ASSERT_GE(rewritten->size(), 16u);
        // The original's 0xFF must have become the expected count.
        EXPECT_EQ((*rewritten)[7], c.expected.blockCount) << c.name;
        // Bytes 0 to 6, the magic among them, are copied unchanged.
        EXPECT_TRUE(std::equal(original.begin(), original.begin() + 7, rewritten->begin())) << c.name;
        // From byte 8 to the end of the body (16 + 10 = 26) nothing changes either: only byte 7
        // and the USER blocks are written anew.
        EXPECT_TRUE(std::equal(original.begin() + 8, original.begin() + 16 + kBody.size(), rewritten->begin() + 8)) << c.name;
    }
}

TEST(CommentEditPieces, BlockSizesFollowTheTailStyle) {
    // text of n bytes: n + 14 with NUL and zero, n + 13 with NUL only
    samples::Bytes original = BuildReplay(Chain({Summary("12345")}));
    // USER blocks begin right after the header and the body, at 16 + 10 = 26.
    const std::size_t chain = 16 + kBody.size();
    // Expected block sizes for each format: the new format gives 19 and 17, so the output is 26 +
    // 19 + 17 = 62 bytes; NUL-only gives 18 and 16; kept-byte gives 19 (one byte more for the kept
    // byte) and 16.
    for (auto [format, summarySize, commentSize] :
         {std::tuple{&kNewFormat, 5u + 14, 3u + 14}, std::tuple{&kQuilletFormat, 5u + 13, 3u + 13},
          std::tuple{&kPeltraFormat, 5u + 14, 3u + 13}}) {
        auto out = CommentRewritten(original, *format, "abc");
        ASSERT_TRUE(out);
        // The file ends right after the two blocks, with nothing left over or added behind them.
        ASSERT_EQ(out->size(), chain + summarySize + commentSize);
        // The size field sits 4 bytes into each block, after the 4-byte marker.
        EXPECT_EQ(LoadU32(ByteView(out->data(), out->size()), chain + 4), summarySize);
        // The comment block follows the summary directly, so its header starts at chain +
        // summarySize.
        EXPECT_EQ(LoadU32(ByteView(out->data(), out->size()), chain + summarySize + 4), commentSize);
        EXPECT_EQ((*out)[chain + summarySize + 8], 1);  // type of the comment block
    }
}

// Every image here has a good header but a USER region the rewrite cannot reproduce; the edit must
// refuse it and mark it damaged rather than drop bytes.
TEST(CommentEditPieces, RefusesImagesItCannotRewrite) {
    struct Case {
        const char* name;
        samples::Bytes image;
    };
    // A one-summary replay whose header names offset as the start of its USER blocks.
    auto withOffset = [](std::uint32_t offset) {
        ReplayLayout replayLayout = Chain({Summary("s")});
        replayLayout.userOffset = offset;
        return BuildReplay(replayLayout);
    };
    // The well-formed image that the tail cases extend.
    samples::Bytes good = BuildReplay(Chain({Summary("s")}));
    // Bytes behind the USER offset that are no chain of whole blocks: a rewrite would drop them.
    auto withTail = [&](std::string_view tail) {
        samples::Bytes image = good;
        image.insert(image.end(), tail.begin(), tail.end());
        return image;
    };
    // Here the body starts at 16 and the blocks at 26, so offset 16 lands inside the body and 15
    // inside the header; size + 1 and 0xFFFFFFFF lie past the end. The cut case ends the file at
    // 16 + 10 + 12 + 3 = 41, three bytes into the summary's body. Sizes 0 and 11 are below the
    // 12-byte block header, and 40 runs past the end.
    const std::vector<Case> cases = {
        {"USER offset inside the body", withOffset(16)},
        {"summary cut short by the end",
         [] { auto s = Chain({Summary("summary")}); s.truncateTo = 16 + 10 + 12 + 3; return BuildReplay(s); }()},
        {"a fragment shorter than a block header", withTail("USER\x0c\0\0")},
        {"a block without the marker", withTail("RESU\x0c\0\0\0\1\0\0\0"s)},
        {"a block of size 0", BuildReplay(Chain({Summary("s"), Block(2, "", 0u)}))},
        {"a block of size 11", BuildReplay(Chain({Summary("s"), Block(2, "", 11u)}))},
        {"a block past the end", BuildReplay(Chain({Summary("s"), Block(2, "xy", 40u)}))},
        {"USER offset 0", withOffset(0)},
        {"USER offset inside the header", withOffset(15)},
        {"USER offset beyond the size", withOffset(std::uint32_t(good.size() + 1))},
        {"USER offset 0xFFFFFFFF", withOffset(0xFFFFFFFFu)},
    };
    for (const Case& c : cases) {
        const MemorySource source(ViewOf(c.image));
        // Each image keeps an intact header, so the refusal has to come from the walk over the
        // USER region.
        const CommentEdit edit = CommentEditPieces(source, *ReadReplayHeader(source), kNewFormat, "c");
        // Without pieces, nothing may be written.
        EXPECT_FALSE(edit.pieces) << c.name;
        EXPECT_TRUE(edit.damagedBlocks) << c.name;  // the editor says why, not that a read failed
    }
}

// Saves and loads through real files in a fresh temporary folder.
class ReplayFileTest : public ::testing::Test {
protected:
    std::string Write(std::string_view name, const samples::Bytes& bytes) { return dir.Write(name, bytes); }
    // As the comment editor does: the replay opened and its comment read once, then saved onto
    // that open file. Failed where the editor would not offer a save.
    static CommentSave Save(const std::string& path, std::string_view comment) {
        // The same OpenedReplay carries the file from the load to the save, as the editor's open
        // file does.
        OpenedReplay replay;
        std::string shown;
        const CommentLoad load = LoadReplayComment(path, kNewFormat, replay, shown);
        // Only a replay whose comment could be read, or that has none, goes on to the save.
        if (load != CommentLoad::Found && load != CommentLoad::NoComment) return CommentSave::Failed;
        return SaveReplayComment(path, kNewFormat, replay, comment);
    }
    // Each load opens the file anew through its own OpenedReplay.
    static CommentLoad Load(const std::string& path, std::string& comment) {
        OpenedReplay replay;
        return LoadReplayComment(path, kNewFormat, replay, comment);
    }
    testing::TempDir dir;
    // A type-2 block, a summary and the comment "old", with count byte 0xFF; any save drops the
    // type-2 block.
    samples::Bytes replay = BuildReplay(Chain({Block(2, "x\0"s), Summary("sum"), Comment("old")}));
};

TEST_F(ReplayFileTest, SaveRewritesTheFileInPlace) {
    std::string path = Write("varesk_01.rpy", replay);
    // A mode other than the usual default, so the check below shows that the save carried it over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(Save(path, "new\r\ncomment"), CommentSave::Saved);
    // The file must hold exactly what the in-memory rewrite of the same bytes gives.
    auto expected = CommentRewritten(replay, kNewFormat, "new\r\ncomment");
    ASSERT_TRUE(expected);
    EXPECT_EQ(testing::ReadFile(path), *expected);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"varesk_01.rpy"});  // no temporary file left

    std::string comment;
    // Reading back gives the text with its CR LF as it was saved.
    ASSERT_EQ(Load(path, comment), CommentLoad::Found);
    EXPECT_EQ(comment, "new\r\ncomment");
    // An empty comment removes the comment block, so the load finds none and byte 7 counts the
    // summary alone.
    ASSERT_EQ(Save(path, ""), CommentSave::Saved);
    EXPECT_EQ(Load(path, comment), CommentLoad::NoComment);
    EXPECT_EQ(testing::ReadFile(path)[7], 1);
}

// The .rpy extension is matched whatever its case; "b.RpY" among the load cases shows the same.
TEST_F(ReplayFileTest, ExtensionInCapitalsIsAccepted) {
    std::string path = Write("A.RPY", replay);
    EXPECT_EQ(Save(path, "c"), CommentSave::Saved);
    std::string comment;
    EXPECT_EQ(Load(path, comment), CommentLoad::Found);
    EXPECT_EQ(comment, "c");
}

TEST_F(ReplayFileTest, FailedSaveKeepsEveryByte) {
    ReplayLayout beyond = Chain({Summary("sum"), Comment("old")});
    // Offset 5000 lies past the end of this small file.
    beyond.userOffset = 5000;
    ReplayLayout foreign = Chain({Summary("sum"), Comment("old")});
    // A magic other than the format's "vrsk".
    foreign.magic = "qllt";
    struct Case {
        const char* name;
        samples::Bytes bytes;
    };
    // Wrong extensions (.rpx, .rpy.bak, none), a foreign magic, an offset past the end, and files
    // of 10, 3 and 0 bytes, all shorter than the 16-byte header: each save must fail and leave the
    // bytes as written.
    const std::vector<Case> cases = {
        {"a.rpx", replay},
        {"a.rpy.bak", replay},
        {"noext", replay},
        {"foreign.rpy", BuildReplay(foreign)},
        {"beyond.rpy", BuildReplay(beyond)},
        {"short.rpy", samples::Bytes(replay.begin(), replay.begin() + 10)},
        {"three.rpy", samples::Bytes(replay.begin(), replay.begin() + 3)},
        {"empty.rpy", {}},
    };
    for (const Case& c : cases) {
        std::string path = Write(c.name, c.bytes);
        EXPECT_NE(Save(path, "new"), CommentSave::Saved) << c.name;
        EXPECT_EQ(testing::ReadFile(path), c.bytes) << c.name;
    }
    // A missing file and a folder named like a replay must fail as well.
    EXPECT_NE(Save(dir.File("missing.rpy"), "new"), CommentSave::Saved);
    ::mkdir(dir.File("folder.rpy").c_str(), 0755);
    EXPECT_NE(Save(dir.File("folder.rpy"), "new"), CommentSave::Saved);
    // Eight case files plus the folder: the failed saves created nothing.
    EXPECT_EQ(dir.Names().size(), cases.size() + 1);  // nothing created, no temporary file left
}

// A replay reached through a symbolic link: the link stays a link and its target gets the new
// bytes (replacing the link by a file would leave the target with the old ones).
TEST_F(ReplayFileTest, SaveThroughASymbolicLinkWritesItsTarget) {
    ::mkdir(dir.File("store").c_str(), 0755);
    std::string target = Write("store/varesk_04.rpy", replay);
    std::string link = dir.File("varesk_04.rpy");
    // The target is relative, so it is resolved from the link's own folder.
    ASSERT_EQ(::symlink("store/varesk_04.rpy", link.c_str()), 0);
    ASSERT_EQ(Save(link, "new"), CommentSave::Saved);
    struct stat st;
    // lstat looks at the link itself, not at what it points to.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(testing::ReadFile(target),
              *CommentRewritten(replay, kNewFormat, "new"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"store", "varesk_04.rpy"}));
}

// A save by root keeps another user's replay theirs.
TEST_F(ReplayFileTest, SaveKeepsOwnerAndGroup) {
    // Giving a file to another owner needs root, so other users skip the test.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    std::string path = Write("varesk_05.rpy", replay);
    // Owner 4321 and group 5432, which stand apart from the saving root's own ids.
    ASSERT_EQ(::chown(path.c_str(), 4321, 5432), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    ASSERT_EQ(Save(path, "new"), CommentSave::Saved);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 5432u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

TEST_F(ReplayFileTest, ReadOnlyReplayIsNotRewritten) {
    std::string path = Write("varesk_02.rpy", replay);
    // No one has write permission, and the save must end with the file and the folder as they
    // were.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_NE(Save(path, "new"), CommentSave::Saved);
    EXPECT_EQ(testing::ReadFile(path), replay);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"varesk_02.rpy"});  // no temporary file left
}

// A write that fails half way (here: the file-size limit of the process stops the temporary
// file after a few bytes, for root too) leaves the replay as it was and no temporary file.
TEST_F(ReplayFileTest, WriteThatFailsHalfWayKeepsEveryByte) {
    std::string path = Write("varesk_03.rpy", replay);
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The previous handler is kept so that it can be put back after the save.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    struct rlimit tight = saved;
    // Eight bytes, far less than the rewritten replay, so the write of the temporary file stops
    // early.
    tight.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The result is stored so that the limit and the handler are back in place before any check
    // runs.
    bool saved_ok = Save(path, "a comment that will not fit") == CommentSave::Saved;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(testing::ReadFile(path), replay);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"varesk_03.rpy"});
}

TEST_F(ReplayFileTest, LoadNeedsAReplayWithACommentBlock) {
    // Only the missing-file load at the end uses this variable.
    std::string comment = "unchanged";
    // Without any USER blocks the offset is the end of the file, which loads as NoComment rather
    // than as damage.
    ReplayLayout atEnd = Chain({});
    struct Case {
        const char* name;
        samples::Bytes bytes;
        CommentLoad found;
        std::string_view text;
    };
    // A comment is found only under a .rpy name, in any case, with the "vrsk" magic; a wrong
    // extension, an empty file or a foreign magic gives NotReplay.
    const std::vector<Case> cases = {
        {"a.rpy", replay, CommentLoad::Found, "old"},
        {"b.RpY", replay, CommentLoad::Found, "old"},
        {"no_comment.rpy", BuildReplay(Chain({Summary("sum")})), CommentLoad::NoComment, ""},
        {"at_end.rpy", BuildReplay(atEnd), CommentLoad::NoComment, ""},
        {"a.txt", replay, CommentLoad::NotReplay, ""},
        {"empty.rpy", {}, CommentLoad::NotReplay, ""},
        {"foreign.rpy", [] { auto s = Chain({Summary("sum")}); s.magic = "qllt"; return BuildReplay(s); }(),
         CommentLoad::NotReplay, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(Load(Write(c.name, c.bytes), text), c.found) << c.name;
        // The text is compared only when a comment was found.
        if (c.found == CommentLoad::Found) {
            EXPECT_EQ(text, c.text) << c.name;
        }
    }
    // A file that cannot be opened is Unreadable, which stays apart from NotReplay.
    EXPECT_EQ(Load(dir.File("missing.rpy"), comment), CommentLoad::Unreadable);
}

}  // namespace
}  // namespace pellan
