#pragma once
// The comment of a replay, as an edit: what the comment editor saves, computed as pieces over
// the open replay. Opening and writing the file is the caller's (frame/dialogs/comment_file.h).
#include <optional>
#include <string_view>

#include "userblock/replay_format.h"
#include "util/byte_source.h"
#include "util/piece_list.h"

namespace pellan {

// The replay with its USER blocks rewritten: the unchanged prefix up to the USER offset (with
// the block count at offset 7), the first summary block, and a comment block when the comment
// (up to its first NUL) is not empty; every other block is dropped. The prefix is kept from the
// replay, never copied into memory. Nothing when replay is not a replay of this game by its
// magic, its USER offset lies inside the header or beyond the end (a comment written there
// would be found by no reader, or would cut the header), the bytes from the USER offset on are
// no chain of whole USER blocks (a damaged header or tail, whose bytes a rewrite would drop),
// the result would not fit in 32-bit sizes, or a read failed.
std::optional<PieceList> CommentEditPieces(const ByteSource& replay, const ReplayFormat& format,
                                           std::string_view comment);

}  // namespace pellan
