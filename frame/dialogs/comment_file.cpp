/*
 * Loads and saves a replay's comment through one FileReader shared by both steps. Loading checks
 * the extension, opens the file, checks its size and header magic, and then reads the comment
 * block. A read failure is reported ahead of every other result. Saving first checks that the path
 * still names the file that was read, builds the pieces from that reader, and rewrites the file
 * stamped with the current time.
 */
#include "frame/dialogs/comment_file.h"

#include <algorithm>
#include <optional>

#include "frame/dialogs/replay_file.h"
#include "userblock/replay_comment.h"
#include "userblock/replay_header.h"
#include "userblock/user_block_reader.h"

namespace pellan {

namespace {

// The open file is a replay of this game by size and magic.
bool IsReplayOfGame(const std::string& path, const ReplayFormat& format, const platform::FileReader& file) {
    if (!IsEditableReplaySize(file)) return false;
    std::uint8_t head[kReplayHeaderSize];
    // A file shorter than the header has only its own bytes read, and CheckReplayHeader gets that
    // shorter view.
    const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(sizeof head, file.Size()));
    return file.ReadAt(0, head, n) && CheckReplayHeader(ByteView(head, n), path, format.magic);
}

}  // namespace

CommentLoad LoadReplayComment(const std::string& path, const ReplayFormat& format, platform::FileReader& file,
                              std::string& comment) {
    if (!HasReplayExtension(path)) return CommentLoad::NotReplay;
    if (!file.Open(path)) return CommentLoad::Unreadable;
    const bool replay = IsReplayOfGame(path, format, file);
    const bool found = replay && ReadUserText(file, format.magic, BlockType::Comment, comment);
    // Read failure is checked before the not-replay result, so an error while checking the header
    // gives Unreadable, not NotReplay.
    if (file.Failed()) return CommentLoad::Unreadable;
    if (!replay) return CommentLoad::NotReplay;
    return found ? CommentLoad::Found : CommentLoad::NoComment;
}

CommentSave SaveReplayComment(const std::string& path, const ReplayFormat& format, platform::FileReader& file,
                              std::string_view comment) {
    // Nothing is computed for a file that is no longer the one shown.
    if (platform::IdentityOf(path) != file.Identity()) return CommentSave::ChangedMeanwhile;
    // The pieces come from the reader opened when loading, not from a new open.
    std::optional<PieceList> pieces = CommentEditPieces(file, format, comment);
    if (!pieces) {
        // Without pieces and without a read failure, incomplete user blocks give DamagedBlocks;
        // any other cause gives Failed.
        const bool damaged = !file.Failed() && !HoldsWholeUserBlocks(file, format.magic);
        return damaged ? CommentSave::DamagedBlocks : CommentSave::Failed;
    }
    // The rewritten file gets the current time, unlike the Vortalis editor, which keeps the
    // last-write time.
    switch (platform::RewriteReplayFile(path, file, *pieces, platform::KeptTime::Now)) {
        case platform::SaveOutcome::Saved: return CommentSave::Saved;
        case platform::SaveOutcome::ChangedMeanwhile: return CommentSave::ChangedMeanwhile;
        case platform::SaveOutcome::Failed: break;
    }
    // SaveOutcome::Failed, and any outcome the switch does not list, end here.
    return CommentSave::Failed;
}

}  // namespace pellan
