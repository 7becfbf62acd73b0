#pragma once
// The comment editor's file work: the replay opened once when the editor opens, its comment
// read from it, and the replay saved with a new comment through the one safe replace, only onto
// the file that was opened.
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "userblock/replay_format.h"
#include "userblock/replay_header.h"

namespace pellan {

// What the editor found in the replay at path.
enum class CommentLoad {
    Found,       // a replay of this game, with its comment, whole
    NoComment,   // a replay of this game without a comment block
    NotReplay,   // not a replay of this game (size, extension, magic): nothing may be saved
    Unreadable,  // the file cannot be opened or a read failed: nothing may be shown or saved
};

// The replay the editor opened, open from opening to the end, and its header as read then:
// everything the save computes comes from these, never from a second read of the header.
struct OpenedReplay {
    platform::FileReader file;
    // None when the file is no replay of this game, or one shorter than a header.
    std::optional<ReplayHeader> header;
};

// Opens the replay at path into replay, which the editor keeps, and reads its comment into
// comment when Found.
CommentLoad LoadReplayComment(const std::string& path, const ReplayFormat& format, OpenedReplay& replay,
                              std::string& comment);

enum class CommentSave {
    Saved,
    ChangedMeanwhile,  // the name no longer names the file opened, unchanged: nothing written
    DamagedBlocks,     // the bytes from the USER offset on are no chain of whole blocks: refused
    PathTooLong,       // the temporary file's path would be too long for the system: nothing written
    Failed,            // not written (read-only, locked, a failed write): the file keeps every byte
};

// Rewrites the replay that LoadReplayComment opened (as a replay of this game) with the new
// comment, as CommentEditPieces computes it over that open file and its header.
CommentSave SaveReplayComment(const std::string& path, const ReplayFormat& format, OpenedReplay& replay,
                              std::string_view comment);

}  // namespace pellan
