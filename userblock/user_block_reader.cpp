#include "userblock/user_block_reader.h"

#include <algorithm>
#include <cstring>

#include "userblock/block_window.h"
#include "util/byte_load.h"

namespace pellan {

namespace {

constexpr std::uint32_t kWindowBytes = BlockWindow::kWindowBytes;

// The text of a block body of held bytes at offset: up to its first NUL, and the byte after it.
// A text that ends inside the first window is copied from it. A longer one is first measured
// through the window, then read once into a string of its exact size: a large text is held
// once, not grown by doubling through copies.
bool ReadBlockText(const ByteSource& source, BlockWindow& window, std::uint64_t offset, std::uint32_t held,
                   FoundUserBlock& found) {
    const std::uint64_t end = offset + held;
    std::uint64_t textEnd = end;
    bool copied = false;
    for (std::uint64_t at = offset; at < end;) {
        const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(kWindowBytes, end - at));
        const std::uint8_t* chunk = window.View(at, n);
        if (chunk == nullptr) return false;
        const std::uint8_t* nul = static_cast<const std::uint8_t*>(std::memchr(chunk, 0, n));
        if (at == offset && (nul != nullptr || n == held)) {
            // Before the window moves on to the byte after the text.
            found.text.assign(reinterpret_cast<const char*>(chunk), std::size_t((nul ? nul : chunk + n) - chunk));
            copied = true;
        }
        if (nul != nullptr) {
            textEnd = at + std::uint64_t(nul - chunk);
            if (textEnd + 1 < end) {
                const std::uint8_t* byte = window.View(textEnd + 1, 1);
                if (byte == nullptr) return false;
                found.byteAfterText = *byte;
            }
            break;
        }
        at += n;
    }
    if (copied) return true;
    found.text.resize(std::size_t(textEnd - offset));
    if (!source.ReadAt(offset, found.text.data(), std::uint32_t(found.text.size()))) return false;
    // A file changed since the NUL was found must not leave one inside the text.
    found.text.resize(std::strlen(found.text.c_str()));
    return true;
}

}  // namespace

std::uint32_t FoundUserBlock::HeldSize() const {
    std::uint32_t declared = blockSize > kBlockHeaderSize ? blockSize - (kBlockHeaderSize - 1) : 1;
    std::uint32_t held = heldBytes + 1;
    return declared < held ? declared : held;
}

namespace {

// The first block of each wanted type, in one walk: the walk goes on past a found block until
// every wanted type is found, exactly as a walk for the other type alone would.
void WalkUserBlocks(const ByteSource& source, BlockWindow& window, const ReplayHeader& header, bool wantSummary,
                    bool wantComment, UserBlockPlaces& found) {
    auto slotFor = [&](const std::uint8_t* blockHeader) -> std::optional<UserBlockPlace>* {
        if (std::memcmp(blockHeader + kBlockMarkerOffset, kUserMarker.data(), kUserMarker.size()) != 0) return nullptr;
        const std::uint8_t type = LoadU8(ByteView(blockHeader, kBlockHeaderSize), kBlockTypeOffset);
        if (wantSummary && !found.summary && type == std::uint8_t(BlockType::Summary)) return &found.summary;
        if (wantComment && !found.comment && type == std::uint8_t(BlockType::Comment)) return &found.comment;
        return nullptr;
    };
    const std::uint64_t size = source.Size();
    // An offset past the end starts the walk at the end, where no block is.
    std::uint64_t at = std::min<std::uint64_t>(header.userOffset, size);
    while (at < size) {
        if (size - at < kBlockHeaderSize) return;
        // The block headers that lie in the window are walked without asking for each again.
        std::uint32_t span = 0;
        const std::uint8_t* bytes = window.ViewFrom(at, kBlockHeaderSize, span);
        if (bytes == nullptr) return;
        std::uint32_t in = 0;
        for (; span - in >= kBlockHeaderSize; in += kBlockHeaderSize) {
            const std::uint32_t blockSize = LoadU32(ByteView(bytes + in, kBlockHeaderSize), kBlockSizeOffset);
            if (blockSize > kBlockHeaderSize || slotFor(bytes + in) != nullptr) break;
        }
        at += in;
        if (span - in < kBlockHeaderSize) continue;  // the next window goes on from here

        const std::uint32_t blockSize = LoadU32(ByteView(bytes + in, kBlockHeaderSize), kBlockSizeOffset);
        std::optional<UserBlockPlace>* slot = slotFor(bytes + in);
        at += kBlockHeaderSize;
        const std::uint32_t bodySize = blockSize > kBlockHeaderSize ? blockSize - kBlockHeaderSize : 0;
        if (slot != nullptr) {
            *slot = UserBlockPlace{blockSize, at, std::uint32_t(std::min<std::uint64_t>(bodySize, size - at))};
            if ((!wantSummary || found.summary) && (!wantComment || found.comment)) return;
        }
        if (bodySize > size - at) return;  // a block that runs past the end ends the walk
        at += bodySize;
    }
}

}  // namespace

std::optional<FoundUserBlock> FindUserBlock(const ByteSource& source, const ReplayHeader& header, BlockType type) {
    BlockWindow window(source);
    UserBlockPlaces places;
    WalkUserBlocks(source, window, header, type == BlockType::Summary, type == BlockType::Comment, places);
    const std::optional<UserBlockPlace>& place = type == BlockType::Summary ? places.summary : places.comment;
    if (!place) return std::nullopt;
    FoundUserBlock block;
    block.blockSize = place->blockSize;
    block.heldBytes = place->heldBytes;
    if (!ReadBlockText(source, window, place->bodyOffset, place->heldBytes, block)) return std::nullopt;
    return block;
}

UserBlockPlaces LocateUserBlocks(const ByteSource& source, BlockWindow& window, const ReplayHeader& header) {
    UserBlockPlaces found;
    WalkUserBlocks(source, window, header, true, true, found);
    return found;
}

bool ViewTextHead(BlockWindow& window, const UserBlockPlace& place, std::uint32_t most, std::string_view& head) {
    const std::uint32_t n = std::min({place.heldBytes, most, kWindowBytes});
    const std::uint8_t* bytes = window.View(place.bodyOffset, n);
    if (bytes == nullptr) return false;
    const void* nul = std::memchr(bytes, 0, n);
    const std::size_t length = nul != nullptr ? std::size_t(static_cast<const std::uint8_t*>(nul) - bytes) : n;
    head = std::string_view(reinterpret_cast<const char*>(bytes), length);
    return true;
}

bool TextHoldsCrLf(BlockWindow& window, const UserBlockPlace& place, bool& holds) {
    holds = false;
    bool crBefore = false;  // the chunk before ended in a CR
    const std::uint64_t end = place.bodyOffset + place.heldBytes;
    for (std::uint64_t at = place.bodyOffset; at < end;) {
        const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(kWindowBytes, end - at));
        const std::uint8_t* bytes = window.View(at, n);
        if (bytes == nullptr) return false;
        const void* nul = std::memchr(bytes, 0, n);
        const std::string_view chunk(reinterpret_cast<const char*>(bytes),
                                     nul != nullptr ? std::size_t(static_cast<const std::uint8_t*>(nul) - bytes) : n);
        if ((crBefore && !chunk.empty() && chunk.front() == '\n') || chunk.find("\r\n") != std::string_view::npos) {
            holds = true;
            return true;
        }
        if (nul != nullptr) return true;
        crBefore = chunk.back() == '\r';
        at += n;
    }
    return true;
}

bool HoldsWholeUserBlocks(const ByteSource& source, const ReplayHeader& header) {
    const std::uint64_t size = source.Size();
    std::uint64_t at = header.userOffset;
    if (at < kReplayHeaderSize || at > size) return false;
    BlockWindow window(source);
    while (at < size) {
        if (size - at < kBlockHeaderSize) return false;
        const std::uint8_t* block = window.View(at, kBlockHeaderSize);
        if (block == nullptr) return false;
        const ByteView blockHeader(block, kBlockHeaderSize);
        const std::uint32_t blockSize = LoadU32(blockHeader, kBlockSizeOffset);
        if (std::memcmp(block + kBlockMarkerOffset, kUserMarker.data(), kUserMarker.size()) != 0 ||
            blockSize < kBlockHeaderSize || blockSize > size - at)
            return false;
        at += blockSize;
    }
    return true;
}

bool ReadUserText(const ByteSource& source, const ReplayHeader& header, BlockType type, std::string& text) {
    auto found = FindUserBlock(source, header, type);
    if (!found) return false;
    text.assign(found->Text());
    return true;
}

}  // namespace pellan
