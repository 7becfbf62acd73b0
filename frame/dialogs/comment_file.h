#pragma once
// The comment editor's file work: the comment read from the replay at a path, and the replay
// saved with a new comment through the one safe replace.
#include <string>
#include <string_view>

#include "userblock/replay_format.h"

namespace pellan {

// What the editor found in the replay at path.
enum class CommentLoad {
    Found,       // the comment, whole
    None,        // no comment block, or not a replay of this game (size, extension, magic)
    Unreadable,  // the file cannot be opened or a read failed: nothing may be shown or saved
};

// The comment of the replay at path, in comment when Found.
CommentLoad LoadReplayComment(const std::string& path, const ReplayFormat& format, std::string& comment);

// Rewrites the replay at path with the new comment (CommentEditPieces over the file read
// afresh), only after it was found writable; on false the file keeps every byte.
bool SaveReplayComment(const std::string& path, const ReplayFormat& format, std::string_view comment);

}  // namespace pellan
