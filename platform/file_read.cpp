#include "platform/file_read.h"

#include <new>

#include "platform/platform.h"

namespace pellan {

namespace platform {

bool FileReader::AppendRange(std::uint32_t offset, std::uint32_t count, Bytes& out) const {
    if (offset > size_ || count > size_ - offset) return false;
    const std::size_t before = out.size();
    try {
        out.resize(before + count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (ReadAt(offset, out.data() + before, count)) return true;
    out.resize(before);
    return false;
}

}  // namespace platform

bool ReadWholeFile(const std::string& path, Bytes& out, std::uint32_t limit, bool strict) {
    platform::FileReader file;
    if (!file.Open(path)) return false;
    std::uint32_t n = file.Size();
    if (limit > 0) {
        if (n < limit && strict) return false;
        if (n >= limit) n = limit;
    }
    Bytes bytes;
    if (!file.AppendRange(0, n, bytes)) return false;
    out.swap(bytes);
    return true;
}

}  // namespace pellan
