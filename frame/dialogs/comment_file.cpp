#include "frame/dialogs/comment_file.h"

#include <algorithm>
#include <optional>

#include "frame/dialogs/replay_file.h"
#include "platform/files.h"
#include "userblock/replay_comment.h"
#include "userblock/replay_header.h"
#include "userblock/user_block_reader.h"

namespace pellan {

namespace {

// The open file is a replay of this game by size and magic.
bool IsReplayOfGame(const std::string& path, const ReplayFormat& format, const platform::FileReader& file) {
    if (!IsEditableReplaySize(file)) return false;
    std::uint8_t head[kReplayHeaderSize];
    const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(sizeof head, file.Size()));
    return file.ReadAt(0, head, n) && CheckReplayHeader(ByteView(head, n), path, format.magic);
}

}  // namespace

CommentLoad LoadReplayComment(const std::string& path, const ReplayFormat& format, std::string& comment) {
    if (!HasReplayExtension(path)) return CommentLoad::None;
    platform::FileReader file;
    if (!file.Open(path)) return CommentLoad::Unreadable;
    const bool found =
        IsReplayOfGame(path, format, file) && ReadUserText(file, format.magic, BlockType::Comment, comment);
    if (file.Failed()) return CommentLoad::Unreadable;
    return found ? CommentLoad::Found : CommentLoad::None;
}

bool SaveReplayComment(const std::string& path, const ReplayFormat& format, std::string_view comment) {
    platform::FileReader file;
    if (!HasReplayExtension(path) || !file.Open(path) || !IsReplayOfGame(path, format, file))
        return false;
    std::optional<PieceList> pieces = CommentEditPieces(file, format, comment);
    return pieces && platform::RewriteReplayFile(path, file, *pieces);
}

}  // namespace pellan
