/*
 * Builds the byte image a USER-block walk needs: the file's header followed by the bytes from its
 * USER offset on, or the whole file.
 */
#include "userblock/replay_file.h"

#include "userblock/replay_format.h"
#include "util/byte_load.h"

namespace pellan {

bool ReadUserBlockImage(const platform::FileReader& file, Bytes& image, std::uint32_t& userOffset) {
    Bytes bytes;
    userOffset = 0;
    bool whole = !file.AppendRange(0, kReplayHeaderSize, bytes);  // shorter than a header
    if (!whole) {
        userOffset = LoadU32(ViewOf(bytes), kUserOffsetOffset);
        whole = userOffset < kReplayHeaderSize;
    }
    if (whole) {
        bytes.clear();
        if (!file.AppendToEnd(0, bytes)) return false;
    } else {
        // The image puts the blocks right after its header, so its offset becomes 16.
        StoreU32(bytes.data() + kUserOffsetOffset, kReplayHeaderSize);
        if (!file.AppendToEnd(userOffset, bytes)) return false;
    }
    image.swap(bytes);
    return true;
}

}  // namespace pellan
