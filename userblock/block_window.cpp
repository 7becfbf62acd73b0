/*
 * Serves views of a source's bytes through one window: ViewFrom keeps the current window while it
 * covers offset to offset + least, and otherwise takes up to kWindowBytes from offset. These bytes
 * are used in place when the source holds them, or else read into the inline buffer or a heap
 * buffer that only grows.
 */
#include "userblock/block_window.h"

#include <algorithm>

namespace pellan {

const std::uint8_t* BlockWindow::ViewFrom(std::uint64_t offset, std::uint32_t least, std::uint32_t& held) {
    if (bytes_ == nullptr || offset < start_ || offset + least > start_ + size_) {
        // The window is cut at the source's end: offset 100 in a 1000-byte source gives n = 900.
        const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(kWindowBytes, source_.Size() - offset));
        bytes_ = source_.HeldAt(offset, n);
        if (bytes_ == nullptr) {
            std::uint8_t* buffer = inline_;
            if (n > kInlineBytes) {
                if (n > heapSize_) {
                    heap_.reset(new std::uint8_t[n]);  // not value-initialised: no zero-fill
                    heapSize_ = n;
                }
                buffer = heap_.get();
            }
            if (!source_.ReadAt(offset, buffer, n)) {
                // bytes_ is already null here, so the next call takes a new window rather than
                // using a failed one.
                size_ = 0;
                return nullptr;
            }
            bytes_ = buffer;
        }
        start_ = offset;
        size_ = n;
    }
    held = std::uint32_t(start_ + size_ - offset);
    return bytes_ + (offset - start_);
}

}  // namespace pellan
