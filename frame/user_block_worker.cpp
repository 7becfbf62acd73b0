#include "frame/user_block_worker.h"

#include <cstring>

#include "frame/info_row.h"
#include "frame/plugin_calls.h"
#include "userblock/user_block_reader.h"
#include "platform/host_buffer.h"

namespace pellan {

std::int32_t FillUserBlockRow(std::span<const ColumnEntry> columns, const UserBlockTraits& traits,
                              const PluginSettings& settings, const ByteSource& bytes, std::string_view fileName,
                              char** out) {
    // A replay shorter than its header has no blocks.
    const std::optional<ReplayHeader> header = ReadReplayHeader(bytes);
    BlockWindow window(bytes);
    const UserBlockPlaces places = header ? LocateUserBlocks(bytes, window, *header) : UserBlockPlaces{};
    if (bytes.Failed()) return kCannotRead;
    const auto& [summary, comment] = places;

    // A replay without a summary is read as an empty one: some games compose columns from
    // nothing (quillet's stage) or apply rules after the walk. The summary's lines are read
    // through the window one at a time, and the values keep what their columns show.
    const RecordValues values =
        traits.readSummary(summary ? SummaryLines(window, *summary) : SummaryLines(std::string_view()), settings);
    if (bytes.Failed()) return kCannotRead;

    // The comment cell needs the comment's head only, and for the new generation's first line
    // whether a CR LF comes anywhere in it.
    const int mode = settings[SettingKey::CommentBlt];
    std::string_view head;
    bool crLf = false;
    if (comment) {
        if (traits.generation == Generation::New && mode == kFirstLine && !TextHoldsCrLf(window, *comment, crLf))
            return kCannotRead;
        // After the scan, which moves the window: the head is a view into it.
        if (!ViewTextHead(window, *comment, kCommentBytesForCell, head)) return kCannotRead;
    }
    std::string rewritten;
    const std::string_view shown = comment ? CommentCellOfHead(head, crLf, mode, traits.generation, rewritten) : "";

    char* buffer = platform::AllocateHostBuffer(columns.size() * kSlotSize);
    *out = buffer;
    if (buffer == nullptr) return kNoMemory;
    InfoRow row(buffer, columns.size());
    const std::string number = fileName.empty() ? std::string() : ReplayNumberText(fileName, traits.number);
    FillRow(row, columns, values, {number, shown});
    return kDone;
}

std::int32_t GetUserBlockText(const UserBlockTraits& traits, BlockType type, const ByteSource& bytes, char** out) {
    const std::optional<ReplayHeader> header = ReadReplayHeader(bytes);
    auto block = header ? FindUserBlock(bytes, *header, type) : std::nullopt;
    if (bytes.Failed()) return kCannotRead;
    if (!block) return kNotSupported;
    std::string_view text = block->Text();
    std::size_t size = type == BlockType::Summary          ? text.size() + kDetailsBufferSize
                       : traits.generation == Generation::New ? text.size() + 1
                                                             : block->HeldSize();
    char* buffer = platform::AllocateHostBuffer(size);
    *out = buffer;
    if (buffer == nullptr) return kNoMemory;
    std::memcpy(buffer, text.data(), text.size());  // every size above holds the text and its NUL
    return kDone;
}

}  // namespace pellan
