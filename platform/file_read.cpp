/*
 * Reads files through one handle, with a leading block kept in the reader itself, and builds
 * range, to-the-end and whole-file reads on it. OpenReadingAhead fills that block at the open and,
 * when the read comes up short, takes its count as the size. Otherwise Size asks the handle once
 * and caches the answer. Close resets the handle, the cached size and the block together. Each
 * read serves a range from the block when it lies wholly inside it, and otherwise from the file,
 * checked against Size.
 */
#include "platform/file_read.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/file_handle.h"
#include "platform/platform.h"

namespace pellan {

namespace platform {

namespace {

// Sizes a 32-bit reader can take: not empty, below 4 GiB, and not the Windows error value.
bool SizeFits(std::uint64_t size) { return size > 0 && size < 0xFFFFFFFFull; }

// Grows out by count bytes; false when no memory is left.
bool Grow(Bytes& out, std::size_t count) {
    try {
        // A failed resize throws bad_alloc and leaves out as it was, so false means nothing was
        // added.
        out.resize(out.size() + count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

FileReader::~FileReader() { Close(); }

void FileReader::Close() {
    if (handle_ != file_handle::kNoHandle) file_handle::Close(handle_);
    handle_ = file_handle::kNoHandle;
    // kSizeNotAsked makes the next Size ask the handle again.
    size_ = kSizeNotAsked;
    aheadSize_ = 0;
}

bool FileReader::Open(const std::string& path) {
    if (handle_ != file_handle::kNoHandle) return false;
    handle_ = file_handle::OpenForReading(path);
    if (handle_ == file_handle::kNoHandle) return false;
    // Size gives 0 also for a size it cannot take (4 GiB or more, or unknown), so Open refuses
    // those files too.
    if (Size() == 0) {
        Close();
        return false;
    }
    return true;
}

bool FileReader::OpenReadingAhead(const std::string& path, std::uint32_t count) {
    if (handle_ != file_handle::kNoHandle) return false;
    handle_ = file_handle::OpenForReading(path);
    if (handle_ == file_handle::kNoHandle) return false;
    // The cap keeps the read inside ahead_, which holds kReadAheadBytes.
    count = std::min(count, kReadAheadBytes);
    std::int64_t n = file_handle::ReadSome(handle_, 0, ahead_.data(), count);
    if (n < 0) {
        Close();
        return false;
    }
    aheadSize_ = std::uint32_t(n);
    // For example, count 4096 on a 1000-byte file reads 1000, and size_ becomes 1000 without
    // asking the handle; a full read leaves the size unknown.
    if (n < std::int64_t(count)) size_ = std::uint64_t(n);  // the read met the end
    return true;
}

std::uint32_t FileReader::Size() const {
    if (handle_ == file_handle::kNoHandle) return 0;
    if (!SizeKnown()) size_ = file_handle::RegularFileSize(handle_).value_or(kNoSize);
    return SizeFits(size_) ? std::uint32_t(size_) : 0;
}

const std::uint8_t* FileReader::Ahead(std::uint32_t offset, std::uint32_t count) const {
    // Written as a subtraction so that offset + count cannot overflow: with aheadSize_ 4096,
    // offset 4000 and count 200, 200 > 96 gives null.
    if (offset > aheadSize_ || count > aheadSize_ - offset) return nullptr;
    return ahead_.data() + offset;
}

bool FileReader::ReadAt(std::uint32_t offset, void* out, std::uint32_t count) const {
    if (handle_ == file_handle::kNoHandle) return false;
    if (const std::uint8_t* ahead = Ahead(offset, count)) {
        if (count > 0) std::memcpy(out, ahead, count);
        return true;
    }
    const std::uint32_t size = Size();
    if (offset > size || count > size - offset) return false;
    auto* at = static_cast<std::uint8_t*>(out);
    while (count > 0) {
        std::int64_t n = file_handle::ReadSome(handle_, offset, at, count);
        // 0 means the file ended before the size it gave, and the read fails rather than leaving
        // bytes unfilled.
        if (n <= 0) return false;
        at += n;
        offset += std::uint32_t(n);
        count -= std::uint32_t(n);
    }
    return true;
}

bool FileReader::AppendRange(std::uint32_t offset, std::uint32_t count, Bytes& out) const {
    if (handle_ == file_handle::kNoHandle) return false;
    if (!Ahead(offset, count)) {
        // Checking before Grow keeps a huge count on a short file from allocating anything.
        const std::uint32_t size = Size();  // checked before anything is allocated
        if (offset > size || count > size - offset) return false;
    }
    const std::size_t before = out.size();
    if (!Grow(out, count)) return false;
    if (ReadAt(offset, out.data() + before, count)) return true;
    out.resize(before);
    return false;
}

bool FileReader::AppendToEnd(std::uint32_t offset, Bytes& out) const {
    if (handle_ == file_handle::kNoHandle) return false;
    if (SizeKnown()) {
        // An offset at or past the end appends nothing and succeeds.
        if (size_ == kNoSize || size_ >= 0xFFFFFFFFull) return false;
        return offset >= size_ || AppendRange(offset, std::uint32_t(size_ - offset), out);
    }
    const std::size_t before = out.size();
    // What the read ahead holds of the rest comes from memory; the file is read after it.
    if (offset < aheadSize_) {
        if (!Grow(out, aheadSize_ - offset)) return false;
        std::memcpy(out.data() + before, ahead_.data() + offset, aheadSize_ - offset);
        offset = aheadSize_;
    }
    const std::size_t firstRead = out.size();
    std::int64_t n = Grow(out, kReadAheadBytes)
                         ? file_handle::ReadSome(handle_, offset, out.data() + firstRead, kReadAheadBytes)
                         : -1;
    // For example, offset 0 on a 6000-byte file with 4096 bytes held: those are copied, then the
    // read at 4096 gives 1904, and out is cut to that.
    if (n >= 0 && n < std::int64_t(kReadAheadBytes)) {  // the read met the end
        out.resize(firstRead + std::size_t(n));
        return true;
    }
    // A longer rest is read to the size the handle gives; a file that ends before what was
    // read has changed in between, and that read fails.
    const std::uint64_t next = std::uint64_t(offset) + kReadAheadBytes;
    // A full block means more may follow, so the rest up to Size is appended.
    if (n >= 0 && next <= Size() && AppendRange(std::uint32_t(next), std::uint32_t(Size() - next), out)) return true;
    out.resize(before);
    return false;
}

std::uint32_t FileSize32(const std::string& path) {
    FileReader file;
    return file.Open(path) ? file.Size() : 0;
}

}  // namespace platform

bool ReadWholeFile(const std::string& path, Bytes& out, std::uint32_t limit, bool strict) {
    platform::FileReader file;
    if (!file.Open(path)) return false;
    std::uint32_t n = file.Size();
    if (limit > 0) {
        // With limit 100 and a 60-byte file, strict fails; without strict, 60 bytes are read.
        if (n < limit && strict) return false;
        if (n >= limit) n = limit;
    }
    Bytes bytes;
    if (!file.AppendRange(0, n, bytes)) return false;
    // The swap changes out only after the whole read succeeded.
    out.swap(bytes);
    return true;
}

}  // namespace pellan
