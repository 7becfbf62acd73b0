#include "userblock/replay_comment.h"

#include <cstring>

#include "userblock/user_block_reader.h"
#include "util/byte_load.h"

namespace pellan {

namespace {

void AppendBlock(Bytes& out, BlockType type, std::string_view text, BlockTail tail, std::uint8_t keptByte) {
    // Only the kept-byte style writes the byte that followed the NUL; the others write a zero.
    std::uint8_t tailBytes[2] = {0, tail == BlockTail::NulAndKeptByte ? keptByte : std::uint8_t(0)};
    std::size_t tailSize = tail == BlockTail::NulOnly ? 1 : 2;
    std::uint32_t blockSize = std::uint32_t(kBlockHeaderSize + text.size() + tailSize);
    std::uint8_t header[kBlockHeaderSize] = {};
    std::memcpy(header + kBlockMarkerOffset, kUserMarker.data(), kUserMarker.size());
    StoreU32(header + kBlockSizeOffset, blockSize);
    header[kBlockTypeOffset] = std::uint8_t(type);
    out.insert(out.end(), header, header + kBlockHeaderSize);
    out.insert(out.end(), text.begin(), text.end());
    out.insert(out.end(), tailBytes, tailBytes + tailSize);
}

// Whether sizes and offsets stay 32-bit with the comment in a replay of fileSize bytes.
bool FitsIn32Bits(std::uint64_t fileSize, std::string_view comment) {
    return std::uint64_t(comment.size()) + fileSize <= 0xFFFF0000ull;
}

// The USER blocks that follow the unchanged prefix: the first summary block of the replay and a
// comment block when the comment is not empty; count receives their number.
Bytes NewUserBlocks(const ByteSource& replay, const ReplayHeader& header, const ReplayFormat& format,
                    std::string_view comment, std::uint8_t& count) {
    auto summary = FindUserBlock(replay, header, BlockType::Summary);
    count = std::uint8_t((summary ? 1 : 0) + (comment.empty() ? 0 : 1));
    Bytes blocks;
    if (summary) AppendBlock(blocks, BlockType::Summary, summary->Text(), format.summaryTail, summary->byteAfterText);
    if (!comment.empty()) AppendBlock(blocks, BlockType::Comment, comment, format.commentTail, 0);
    return blocks;
}

}  // namespace

CommentEdit CommentEditPieces(const ByteSource& replay, const ReplayHeader& header, const ReplayFormat& format,
                              std::string_view comment) {
    if (!HoldsWholeUserBlocks(replay, header))
        return CommentEdit{std::nullopt, !replay.Failed()};
    comment = comment.substr(0, comment.find('\0'));
    if (!FitsIn32Bits(replay.Size(), comment)) return {};
    std::uint8_t count = 0;
    const Bytes blocks = NewUserBlocks(replay, header, format, comment, count);
    if (replay.Failed()) return {};
    // The header as the replay holds it, with the new count; the body between it and the USER
    // offset is kept from the replay.
    ReplayHeader written = header;
    written.bytes[kBlockCountOffset] = count;
    PieceList pieces;
    pieces.Add(written.View());
    pieces.Keep(kReplayHeaderSize, header.userOffset - kReplayHeaderSize);
    pieces.Add(ViewOf(blocks));
    return CommentEdit{std::move(pieces), false};
}

}  // namespace pellan
