#include "dialogs/comment_file.h"

#include <algorithm>
#include <optional>

#include "dialogs/replay_file.h"
#include "userblock/replay_comment.h"
#include "userblock/replay_header.h"
#include "userblock/user_block_reader.h"

namespace pellan {

namespace {

// Whether the open file is a replay of this game by size and magic (its extension is tested
// before the open); its header then, when it holds one, decoded from the same read.
bool ReadHeaderOfGame(const ReplayFormat& format, OpenedReplay& replay) {
    if (!IsEditableReplaySize(replay.file)) return false;
    std::uint8_t head[kReplayHeaderSize];
    const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(sizeof head, replay.file.Size()));
    if (!replay.file.ReadAt(0, head, n) || !CheckReplayHeader(ByteView(head, n), {}, format.magic)) return false;
    replay.header = DecodeReplayHeader(ByteView(head, n));
    return true;
}

}  // namespace

CommentLoad LoadReplayComment(const std::string& path, const ReplayFormat& format, OpenedReplay& replay,
                              std::string& comment) {
    if (!HasReplayExtension(path)) return CommentLoad::NotReplay;
    if (!replay.file.Open(path)) return CommentLoad::Unreadable;
    const bool ofGame = ReadHeaderOfGame(format, replay);
    const bool found =
        replay.header && ReadUserText(replay.file, *replay.header, BlockType::Comment, comment);
    if (replay.file.Failed()) return CommentLoad::Unreadable;
    if (!ofGame) return CommentLoad::NotReplay;
    return found ? CommentLoad::Found : CommentLoad::NoComment;
}

CommentSave SaveReplayComment(const std::string& path, const ReplayFormat& format, OpenedReplay& replay,
                              std::string_view comment) {
    // Nothing is computed for a file that is no longer the one shown.
    if (platform::IdentityOf(path) != replay.file.Identity()) return CommentSave::ChangedMeanwhile;
    // A replay of this game too short for a header has no chain a rewrite could keep.
    if (!replay.header) return CommentSave::DamagedBlocks;
    const CommentEdit edit = CommentEditPieces(replay.file, *replay.header, format, comment);
    if (!edit.pieces) return edit.damagedBlocks ? CommentSave::DamagedBlocks : CommentSave::Failed;
    switch (platform::RewriteReplayFile(path, replay.file, *edit.pieces, platform::KeptTime::Now)) {
        case platform::SaveOutcome::Saved: return CommentSave::Saved;
        case platform::SaveOutcome::ChangedMeanwhile: return CommentSave::ChangedMeanwhile;
        case platform::SaveOutcome::PathTooLong: return CommentSave::PathTooLong;
        case platform::SaveOutcome::Failed: break;
    }
    return CommentSave::Failed;
}

}  // namespace pellan
