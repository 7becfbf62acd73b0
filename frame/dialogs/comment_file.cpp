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

// The replay at path opened once: a replay of this game by name and magic.
bool OpenReplay(const std::string& path, const ReplayFormat& format, platform::FileReader& file) {
    if (!HasReplayExtension(path) || !OpenEditedReplay(path, file)) return false;
    std::uint8_t head[kReplayHeaderSize];
    const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(sizeof head, file.Size()));
    return file.ReadAt(0, head, n) && CheckReplayHeader(ByteView(head, n), path, format.magic);
}

}  // namespace

bool LoadReplayComment(const std::string& path, const ReplayFormat& format, std::string& comment) {
    platform::FileReader file;
    return OpenReplay(path, format, file) && ReadUserText(file, format.magic, BlockType::Comment, comment) &&
           !file.Failed();
}

bool SaveReplayComment(const std::string& path, const ReplayFormat& format, std::string_view comment) {
    platform::FileReader file;
    if (!OpenReplay(path, format, file)) return false;
    std::optional<PieceList> pieces = CommentEditPieces(file, format, comment);
    return pieces && platform::RewriteReplayFile(path, file, *pieces);
}

}  // namespace pellan
