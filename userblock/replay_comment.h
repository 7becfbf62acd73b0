#pragma once
// The comment of a replay, as an edit: what the comment editor saves, computed as pieces over
// the open replay. Opening and writing the file is the caller's (dialogs/comment_file.h).
#include <optional>
#include <string_view>

#include "userblock/replay_format.h"
#include "userblock/replay_header.h"
#include "util/byte_source.h"
#include "util/piece_list.h"

namespace pellan {

// The replay with its USER blocks rewritten, or why it cannot be.
struct CommentEdit {
    std::optional<PieceList> pieces;
    // Refused because the bytes from the USER offset on are no chain of whole USER blocks (a
    // damaged header or tail, whose bytes a rewrite would drop), rather than for a failed read
    // or a size beyond 32 bits.
    bool damagedBlocks = false;
};

// The replay whose header was read into header, with its USER blocks rewritten: the unchanged
// prefix up to the USER offset (with the block count at offset 7), the first summary block, and
// a comment block when the comment (up to its first NUL) is not empty; every other block is
// dropped. The prefix is kept from the replay, never copied into memory. No pieces when the USER
// offset lies inside the header or beyond the end (a comment written there would be found by no
// reader, or would cut the header), the bytes from it on are no chain of whole USER blocks, the
// result would not fit in 32-bit sizes, or a read failed.
CommentEdit CommentEditPieces(const ByteSource& replay, const ReplayHeader& header, const ReplayFormat& format,
                              std::string_view comment);

}  // namespace pellan
