#include "userblock/replay_comment.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "userblock/replay_header.h"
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

// Whether a replay of fileSize bytes with this USER offset can take the comment: the offset lies
// between the header and the end (a comment written elsewhere would be found by no reader, or
// would cut the header), and sizes and offsets stay 32-bit.
bool CanRewrite(std::uint32_t userOffset, std::uint64_t fileSize, std::string_view comment) {
    return userOffset >= kReplayHeaderSize && userOffset <= fileSize &&
           std::uint64_t(comment.size()) + fileSize <= 0xFFFF0000ull;
}

// The USER blocks that follow the unchanged prefix: the first summary block of image and a
// comment block when the comment is not empty; count receives their number.
Bytes NewUserBlocks(const ByteSource& replay, const ReplayFormat& format, std::string_view comment, std::uint8_t& count) {
    auto summary = FindUserBlock(replay, format.magic, BlockType::Summary);
    count = std::uint8_t((summary ? 1 : 0) + (comment.empty() ? 0 : 1));
    Bytes blocks;
    if (summary) AppendBlock(blocks, BlockType::Summary, summary->Text(), format.summaryTail, summary->byteAfterText);
    if (!comment.empty()) AppendBlock(blocks, BlockType::Comment, comment, format.commentTail, 0);
    return blocks;
}

// The replay at path opened once: a replay of this game by name and magic that the 32-bit
// sizes of the format can hold.
bool OpenReplay(const std::string& path, const ReplayFormat& format, platform::FileReader& file) {
    if (!HasReplayExtension(path) || !file.Open(path) || file.Size() == 0 || file.Size() > platform::kLargestReplay)
        return false;
    std::uint8_t head[kReplayHeaderSize];
    const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(sizeof head, file.Size()));
    return file.ReadAt(0, head, n) && CheckReplayHeader(ByteView(head, n), path, format.magic);
}

}  // namespace

bool LoadReplayComment(const std::string& path, const ReplayFormat& format, std::string& comment) {
    platform::FileReader file;
    return OpenReplay(path, format, file) && ReadUserText(file, format.magic, BlockType::Comment, comment) &&
           !file.Failed();
}

std::optional<Bytes> RewriteReplayComment(ByteView image, const ReplayFormat& format, std::string_view comment) {
    if (!CheckReplayHeader(image, {}, format.magic) || !HasBytes(image, 0, kReplayHeaderSize)) return std::nullopt;
    std::uint32_t userOffset = LoadU32(image, kUserOffsetOffset);
    comment = comment.substr(0, comment.find('\0'));
    if (!CanRewrite(userOffset, image.size(), comment)) return std::nullopt;
    std::uint8_t count = 0;
    Bytes blocks = NewUserBlocks(MemorySource(image), format, comment, count);
    Bytes out(image.begin(), image.begin() + userOffset);
    out[kBlockCountOffset] = count;
    out.insert(out.end(), blocks.begin(), blocks.end());
    return out;
}

bool SaveReplayComment(const std::string& path, const ReplayFormat& format, std::string_view comment) {
    platform::FileReader file;
    std::uint8_t header[kReplayHeaderSize];
    if (!OpenReplay(path, format, file) || !file.ReadAt(0, header, sizeof header)) return false;
    const std::uint32_t userOffset = LoadU32(ByteView(header, sizeof header), kUserOffsetOffset);
    comment = comment.substr(0, comment.find('\0'));
    if (!CanRewrite(userOffset, file.Size(), comment)) return false;
    std::uint8_t count = 0;
    Bytes blocks = NewUserBlocks(file, format, comment, count);
    if (file.Failed()) return false;
    // The header as the file holds it, with the new count; the body is copied from the file
    // into the new one and never held in memory.
    header[kBlockCountOffset] = count;
    if (!platform::CanOpenForWriting(path)) return false;
    const platform::FilePiece pieces[] = {
        platform::FilePiece::Memory(ByteView(header, sizeof header)),
        platform::FilePiece::Source(kReplayHeaderSize, userOffset - kReplayHeaderSize),
        platform::FilePiece::Memory(ViewOf(blocks)),
    };
    return platform::ReplaceFileContents(path, file, pieces);
}

}  // namespace pellan
