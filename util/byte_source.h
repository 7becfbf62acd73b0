#pragma once
// The bytes of a replay, read by offset: the block the host hands over, or the open file. Every
// format decodes what it shows through this one interface, so a replay named by path and the
// same bytes in memory are decoded by the same code and give the same answer.
#include <cstdint>
#include <cstring>

#include "util/byte_view.h"

namespace pellan {

class ByteSource {
public:
    std::uint64_t Size() const { return size_; }
    // True when count bytes starting at offset lie inside the data (no sum can wrap).
    bool Holds(std::uint64_t offset, std::uint64_t count) const { return offset <= size_ && count <= size_ - offset; }
    // Exactly count bytes from offset into out, or false: outside the data, or a read inside it
    // that failed (a file cut short or unreadable since it was opened), which Failed() then says.
    bool ReadAt(std::uint64_t offset, void* out, std::uint32_t count) const {
        if (!Holds(offset, count)) return false;
        if (count == 0 || ReadInside(offset, out, count)) return true;
        failed_ = true;
        return false;
    }
    // Whether a read inside the data failed: whatever was decoded is then no answer.
    bool Failed() const { return failed_; }
    // The count bytes at offset where the source already holds them in memory (the host's
    // block, the bytes a file reader read ahead), so that a reader can look at them in place
    // without a copy; null where they would have to be read (or lie outside the data).
    const std::uint8_t* HeldAt(std::uint64_t offset, std::uint32_t count) const {
        return Holds(offset, count) ? HeldInside(offset, count) : nullptr;
    }

protected:
    ByteSource() = default;
    ~ByteSource() = default;
    void SetSize(std::uint64_t size) { size_ = size; }
    // Reads count bytes at offset, which lie inside the size.
    virtual bool ReadInside(std::uint64_t offset, void* out, std::uint32_t count) const = 0;
    // HeldAt for count bytes at offset, which lie inside the size.
    virtual const std::uint8_t* HeldInside(std::uint64_t, std::uint32_t) const { return nullptr; }

private:
    std::uint64_t size_ = 0;
    mutable bool failed_ = false;
};

// The host's bytes, or any block in memory.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(ByteView bytes) : bytes_(bytes) { SetSize(bytes.size()); }

private:
    bool ReadInside(std::uint64_t offset, void* out, std::uint32_t count) const override {
        std::memcpy(out, bytes_.data() + offset, count);
        return true;
    }
    const std::uint8_t* HeldInside(std::uint64_t offset, std::uint32_t) const override {
        return bytes_.data() + offset;
    }
    ByteView bytes_;
};

}  // namespace pellan
