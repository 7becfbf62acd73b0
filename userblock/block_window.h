#pragma once
// A window onto a replay's bytes for the walk of its USER blocks and the reading of their
// texts: the bytes the source already holds are looked at in place (the host's block, the page
// a file reader read ahead); others are read into a buffer sized to what is read, never
// zero-filled first. Memory stays one window whatever the file's size.
#include <cstdint>
#include <memory>

#include "util/byte_source.h"

namespace pellan {

class BlockWindow {
public:
    static constexpr std::uint32_t kWindowBytes = 64 * 1024;

    explicit BlockWindow(const ByteSource& source) : source_(source) {}
    BlockWindow(const BlockWindow&) = delete;
    BlockWindow& operator=(const BlockWindow&) = delete;

    // The bytes from offset to the end of the window, at least `least` of them (at most a
    // window, inside the source), their count in held. A new window is taken from offset only
    // when the one held has fewer, so that a walk reads each byte about once however its blocks
    // fall; null when a read fails. A view stays valid until the window moves.
    const std::uint8_t* ViewFrom(std::uint64_t offset, std::uint32_t least, std::uint32_t& held);
    // count bytes (at most a window) at offset, which lie inside the source; null when a read
    // fails.
    const std::uint8_t* View(std::uint64_t offset, std::uint32_t count) {
        std::uint32_t held = 0;
        return ViewFrom(offset, count, held);
    }

private:
    static constexpr std::uint32_t kInlineBytes = 4096;

    const ByteSource& source_;
    const std::uint8_t* bytes_ = nullptr;
    std::uint64_t start_ = 0;
    std::uint32_t size_ = 0;
    // A read window: in place up to kInlineBytes (the USER blocks of a common replay), else on
    // the heap, grown to the largest window read.
    std::uint8_t inline_[kInlineBytes];
    std::unique_ptr<std::uint8_t[]> heap_;
    std::uint32_t heapSize_ = 0;
};

}  // namespace pellan
