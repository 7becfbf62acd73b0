// The part of a replay file that the USER-block code reads: never the body, and every walk over
// it finds what a walk over the whole file finds.
#include "userblock/replay_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tools/replay_builder.h"
#include "userblock/user_block_reader.h"

namespace pellan {
namespace {

using namespace std::string_literals;

// The USER-block image is read under both ways of opening a file, and finding the summary and the
// comment in it must give what finding them in the whole file gives.
TEST(ReadUserBlockImage, ReadsTheHeaderAndUserBlocksOnlyAndWalksAlike) {
    const std::string body(100000, 'b');
    auto withOffset = [&](std::uint32_t offset) {
        auto layout = samples::ReplayOf("vrsk", body, {samples::Summary("sum"), samples::Comment("c")});
        layout.userOffset = offset;
        return samples::BuildReplay(layout);
    };
    // The summary block is cut after its 12-byte header and two bytes of its body.
    auto damaged = samples::ReplayOf("vrsk", body, {samples::Summary("sum")});
    damaged.truncateTo = 16 + body.size() + 12 + 2;
    // The summary "sum" with its two-byte tail takes 12 + 5 bytes and the comment "c" takes 12 +
    // 3, 32 in all.
    const std::size_t blocks = 12 + 5 + 12 + 3;
    struct Case {
        const char* name;
        samples::Bytes file;
        std::size_t imageSize;  // what is read
    };
    // The image is the 16-byte header plus everything from the USER offset to the end, so an
    // offset at or past the end reads the header alone, and offset 4 inside the header reads the
    // whole file, body included.
    const std::vector<Case> cases = {
        {"blocks behind the body", withOffset(16 + 100000), 16 + blocks},
        {"offset in the middle of the body", withOffset(16 + 50000), 16 + 50000 + blocks},
        {"offset at the end", withOffset(16 + 100000 + blocks), 16},
        {"offset beyond the end", withOffset(0xFFFFFFF0u), 16},
        {"offset inside the header: the walk runs through the body", withOffset(4), 16 + 100000 + blocks},
        {"block cut short", samples::BuildReplay(damaged), 16 + 14},
        {"shorter than the header", samples::Bytes{'v', 'r', 's', 'k', 0, 0}, 6},
        {"small replay, whole in the page read ahead",
         samples::BuildReplay(samples::ReplayOf("vrsk", "tiny body", {samples::Summary("sum"), samples::Comment("c")})),
         16 + blocks},
    };
    testing::TempDir dir;
    // Every case runs under both ways of opening.
    for (const Case& c : cases) for (bool readingAhead : {false, true}) {
        // Opened by a save (size first) or by a data export (a page read ahead).
        platform::FileReader file;
        const std::string path = dir.Write("a.rpy", c.file);
        ASSERT_TRUE(readingAhead ? file.OpenReadingAhead(path, platform::kReadAheadBytes) : file.Open(path)) << c.name;
        SCOPED_TRACE(readingAhead ? "read ahead" : "sized");
        Bytes image;
        std::uint32_t userOffset = 0;
        ASSERT_TRUE(ReadUserBlockImage(file, image, userOffset)) << c.name;
        // The size shows which bytes were read: the body before the offset stays unread.
        EXPECT_EQ(image.size(), c.imageSize) << c.name;
        const ByteView whole(c.file.data(), c.file.size());
        for (BlockType type : {BlockType::Summary, BlockType::Comment}) {
            auto fromWhole = FindUserBlock(whole, "vrsk", type);
            auto fromImage = FindUserBlock(ViewOf(image), "vrsk", type);
            ASSERT_EQ(fromWhole.has_value(), fromImage.has_value()) << c.name;
            if (fromWhole) {
                EXPECT_EQ(fromWhole->body, fromImage->body) << c.name;
                EXPECT_EQ(fromWhole->blockSize, fromImage->blockSize) << c.name;
            }
        }
    }
}

}  // namespace
}  // namespace pellan
