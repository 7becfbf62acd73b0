#include "userblock/user_block_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "userblock/replay_header.h"
#include "util/byte_load.h"

namespace pellan {

namespace {

constexpr std::uint32_t kWindowBytes = 64 * 1024;

// Reads the source a window at a time, so that a walk over many small blocks (a body of zeros
// walked in 12-byte steps) costs one read per window, and memory stays one window whatever the
// file's size.
class WindowReader {
public:
    explicit WindowReader(const ByteSource& source) : source_(source) {}

    // count bytes (at most a window) at offset, which lie inside the source; null when a read
    // fails.
    const std::uint8_t* View(std::uint64_t offset, std::uint32_t count) {
        if (offset < start_ || offset + count > start_ + window_.size()) {
            const std::uint64_t n = std::min<std::uint64_t>(kWindowBytes, source_.Size() - offset);
            window_.resize(std::size_t(n));
            if (!source_.ReadAt(offset, window_.data(), std::uint32_t(n))) {
                window_.clear();
                return nullptr;
            }
            start_ = offset;
        }
        return window_.data() + (offset - start_);
    }

private:
    const ByteSource& source_;
    std::vector<std::uint8_t> window_;
    std::uint64_t start_ = 0;
};

// The text of a block body of held bytes at offset: up to its first NUL, and the byte after it.
bool ReadBlockText(WindowReader& window, std::uint64_t offset, std::uint32_t held, FoundUserBlock& found) {
    const std::uint64_t end = offset + held;
    for (std::uint64_t at = offset; at < end;) {
        const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(kWindowBytes, end - at));
        const std::uint8_t* chunk = window.View(at, n);
        if (chunk == nullptr) return false;
        const std::uint8_t* nul = static_cast<const std::uint8_t*>(std::memchr(chunk, 0, n));
        found.text.append(reinterpret_cast<const char*>(chunk), nul ? std::size_t(nul - chunk) : n);
        if (nul != nullptr) {
            const std::uint64_t after = at + std::uint64_t(nul - chunk) + 1;
            if (after < end) {
                const std::uint8_t* byte = window.View(after, 1);
                if (byte == nullptr) return false;
                found.byteAfterText = *byte;
            }
            return true;
        }
        at += n;
    }
    return true;
}

}  // namespace

std::uint32_t FoundUserBlock::HeldSize() const {
    std::uint32_t declared = blockSize > kBlockHeaderSize ? blockSize - (kBlockHeaderSize - 1) : 1;
    std::uint32_t held = heldBytes + 1;
    return declared < held ? declared : held;
}

std::optional<FoundUserBlock> FindUserBlock(const ByteSource& source, std::string_view magic, BlockType type) {
    std::uint8_t header[kReplayHeaderSize];
    if (!source.ReadAt(0, header, sizeof header)) return std::nullopt;
    const ByteView headerView(header, sizeof header);
    if (!CheckReplayHeader(headerView, {}, magic)) return std::nullopt;

    WindowReader window(source);
    const std::uint64_t size = source.Size();
    // An offset past the end starts the walk at the end, where no block is.
    std::uint64_t at = std::min<std::uint64_t>(LoadU32(headerView, kUserOffsetOffset), size);
    while (at < size) {
        if (size - at < kBlockHeaderSize) return std::nullopt;
        // The block headers that lie in one window are walked without asking for each again.
        const std::uint32_t span = std::uint32_t(std::min<std::uint64_t>(kWindowBytes, size - at));
        const std::uint8_t* bytes = window.View(at, span);
        if (bytes == nullptr) return std::nullopt;
        std::uint32_t in = 0;
        for (; span - in >= kBlockHeaderSize; in += kBlockHeaderSize) {
            const ByteView blockHeader(bytes + in, kBlockHeaderSize);
            const std::uint32_t blockSize = LoadU32(blockHeader, kBlockSizeOffset);
            const bool isUser = std::memcmp(bytes + in + kBlockMarkerOffset, kUserMarker.data(), kUserMarker.size()) == 0;
            if (blockSize > kBlockHeaderSize || (isUser && LoadU8(blockHeader, kBlockTypeOffset) == std::uint8_t(type)))
                break;
        }
        at += in;
        if (span - in < kBlockHeaderSize) continue;  // the next window goes on from here

        const ByteView blockHeader(bytes + in, kBlockHeaderSize);
        const std::uint32_t blockSize = LoadU32(blockHeader, kBlockSizeOffset);
        const bool isUser = std::memcmp(bytes + in + kBlockMarkerOffset, kUserMarker.data(), kUserMarker.size()) == 0;
        at += kBlockHeaderSize;
        const std::uint32_t bodySize = blockSize > kBlockHeaderSize ? blockSize - kBlockHeaderSize : 0;
        if (isUser && LoadU8(blockHeader, kBlockTypeOffset) == std::uint8_t(type)) {
            FoundUserBlock found;
            found.blockSize = blockSize;
            found.heldBytes = std::uint32_t(std::min<std::uint64_t>(bodySize, size - at));
            if (!ReadBlockText(window, at, found.heldBytes, found)) return std::nullopt;
            return found;
        }
        if (bodySize > size - at) return std::nullopt;  // a block that runs past the end ends the walk
        at += bodySize;
    }
    return std::nullopt;
}

bool ReadUserText(const ByteSource& source, std::string_view magic, BlockType type, std::string& text) {
    auto found = FindUserBlock(source, magic, type);
    if (!found) return false;
    text.assign(found->Text());
    return true;
}

}  // namespace pellan
