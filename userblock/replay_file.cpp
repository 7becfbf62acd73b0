#include "userblock/replay_file.h"

#include "userblock/replay_format.h"
#include "util/byte_load.h"

namespace pellan {

bool ReadUserBlockImage(const platform::FileReader& file, Bytes& image, std::uint32_t& userOffset) {
    const std::uint32_t size = file.Size();
    Bytes bytes;
    userOffset = 0;
    if (size < kReplayHeaderSize) {
        if (!file.AppendRange(0, size, bytes)) return false;
        image.swap(bytes);
        return true;
    }
    if (!file.AppendRange(0, kReplayHeaderSize, bytes)) return false;
    userOffset = LoadU32(ViewOf(bytes), kUserOffsetOffset);
    if (userOffset < kReplayHeaderSize) {
        bytes.clear();
        if (!file.AppendRange(0, size, bytes)) return false;
    } else {
        StoreU32(bytes.data() + kUserOffsetOffset, kReplayHeaderSize);
        const std::uint32_t from = userOffset < size ? userOffset : size;
        if (!file.AppendRange(from, size - from, bytes)) return false;
    }
    image.swap(bytes);
    return true;
}

}  // namespace pellan
