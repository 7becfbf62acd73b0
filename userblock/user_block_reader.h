#pragma once
// The walk of a replay's USER blocks, by offset through its bytes: from the USER offset in the
// header, block after block, each size checked against what remains. Only the block headers
// on the way and the text of the block found are read, so the memory a walk takes does not
// grow with the file, wherever the USER offset sends it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "userblock/block_window.h"
#include "userblock/replay_format.h"
#include "userblock/replay_header.h"
#include "util/byte_source.h"

namespace pellan {

// A USER block found in a replay.
struct FoundUserBlock {
    std::uint32_t blockSize = 0;    // as the block header declares it
    std::string text;               // the body up to its first NUL (all of it held when none)
    std::uint32_t heldBytes = 0;    // the body bytes the data holds (at most blockSize - 12)
    std::uint8_t byteAfterText = 0;  // the held byte that follows the text's NUL, 0 where none

    std::string_view Text() const { return text; }
    // The size of the zero-filled buffer that holds the body and at least one NUL in the old
    // generation: block size - 11, but never more than the data holds plus that NUL, so a
    // damaged size field cannot make anybody allocate gigabytes.
    std::uint32_t HeldSize() const;
};

// Walks the USER blocks of a replay from its header's USER offset and returns the first block
// of the wanted type. A wanted block whose size is below 12 is found with an empty text.
// A read that fails inside the data ends the walk with none, and source.Failed() says so.
std::optional<FoundUserBlock> FindUserBlock(const ByteSource& source, const ReplayHeader& header, BlockType type);

// Where a USER block lies: its declared size and the body bytes the data holds.
struct UserBlockPlace {
    std::uint32_t blockSize = 0;   // as the block header declares it
    std::uint64_t bodyOffset = 0;  // behind the block header
    std::uint32_t heldBytes = 0;   // at most blockSize - 12
};

// The first summary block and the first comment block, in one walk through window: each where
// FindUserBlock finds the block of its type. Nothing of their texts is read. A read that fails
// ends the walk, and source.Failed() says so.
struct UserBlockPlaces {
    std::optional<UserBlockPlace> summary, comment;
};
UserBlockPlaces LocateUserBlocks(const ByteSource& source, BlockWindow& window, const ReplayHeader& header);

// At most the first `most` bytes (no more than a window) of the text of the block at place,
// up to its first NUL, as a view into the window: nothing behind them is read. False when a
// read fails.
bool ViewTextHead(BlockWindow& window, const UserBlockPlace& place, std::uint32_t most, std::string_view& head);

// Whether the text of the block at place (up to its first NUL) holds a CR LF anywhere, looked
// for through the window a window at a time, so that a text of any size is never held whole.
// False in holds when a read fails, which source.Failed() then says.
bool TextHoldsCrLf(BlockWindow& window, const UserBlockPlace& place, bool& holds);

// Whether the bytes from the USER offset to the end of a replay are a chain of
// whole USER blocks: each with the "USER" marker and a size of at least 12 that ends inside the
// data, the last one at its end (no blocks at all when the offset is the end). Only such a tail
// can be rewritten without dropping bytes that no block holds. False also when a read fails.
bool HoldsWholeUserBlocks(const ByteSource& source, const ReplayHeader& header);

// The text of the first block of the wanted type; false when there is none.
bool ReadUserText(const ByteSource& source, const ReplayHeader& header, BlockType type, std::string& text);

}  // namespace pellan
