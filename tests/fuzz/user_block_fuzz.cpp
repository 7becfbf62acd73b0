// Fuzz target: any bytes as a replay image of every USER-block layout. The walk, the row
// values of the four summary readers, the comment display and the rewrite must never read
// outside the image, and the rewrite must keep the prefix it claims to keep. Each reader must
// find the same values in the lines of the summary block read through the window as in the
// lines of its whole text (user_block_long_line_fuzz does so with lines longer than a window).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/fuzz/summary_readings.h"
#include "tests/support/edited_bytes.h"
#include "frame/comment_display.h"
#include "tests/support/comment_cell.h"
#include "userblock/replay_comment.h"
#include "userblock/user_block_reader.h"
#include "util/byte_load.h"

using namespace pellan;
using namespace pellan::fuzz;

namespace {
constexpr ReplayFormat kFormats[] = {
    {"vrsk", BlockTail::NulAndZero, BlockTail::NulAndZero},
    {"vrsk", BlockTail::NulOnly, BlockTail::NulOnly},
    {"vrsk", BlockTail::NulAndKeptByte, BlockTail::NulOnly},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the layout and the display mode; the rest, behind the magic, is the image.
    std::uint8_t pick = data[0];
    Bytes image = {'v', 'r', 's', 'k'};
    image.insert(image.end(), data + 1, data + size);
    ByteView view = ViewOf(image);

    // The readers also see the bytes themselves as a summary text, so that they are driven
    // without the fuzzer first having to build a whole USER chain.
    ReadSummaries(SummaryLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)), pick % 3);
    const MemorySource source(view);
    const std::optional<ReplayHeader> header = ReadReplayHeader(source);
    if (!header) return 0;
    for (BlockType type : {BlockType::Summary, BlockType::Comment}) {
        auto block = FindUserBlock(source, *header, type);
        if (!block) continue;
        if (block->heldBytes > image.size() || block->Text().size() > block->heldBytes || block->HeldSize() > image.size() + 1)
            std::abort();
        const SummaryValues whole = ReadSummaries(SummaryLines(block->Text()), pick % 3);
        BlockWindow window(source);
        const UserBlockPlaces places = LocateUserBlocks(source, window, *header);
        const std::optional<UserBlockPlace>& place = type == BlockType::Summary ? places.summary : places.comment;
        if (!place || ReadSummaries(SummaryLines(window, *place), pick % 3) != whole) std::abort();
        for (Generation g : {Generation::New, Generation::Old}) {
            std::string shown = CommentDisplayText(block->Text(), pick % 3, g);
            if (shown.size() > block->Text().size()) std::abort();
            if (CutCommentToSlot(shown).size() > 511) std::abort();
            // The cell, made from the comment's first bytes, is the cell of the whole comment.
            if (testing::CommentCell(block->Text(), pick % 3, g) != CutCommentToSlot(shown)) std::abort();
        }
    }
    const ReplayFormat& format = kFormats[pick % 3];
    std::string comment(reinterpret_cast<const char*>(data), size < 40 ? size : 40);
    const CommentEdit edit = CommentEditPieces(source, *header, format, comment);
    if (edit.pieces && edit.damagedBlocks) std::abort();
    if (auto rewritten = testing::EditedBytes(view, edit.pieces)) {
        std::uint32_t offset = LoadU32(view, kUserOffsetOffset);
        if (rewritten->size() < offset) std::abort();
        for (std::uint32_t i = 0; i < offset; ++i)
            if (i != kBlockCountOffset && (*rewritten)[i] != image[i]) std::abort();
    }
    return 0;
}
