#include "frame/user_block_worker.h"

#include <cstring>

#include "frame/info_row.h"
#include "frame/plugin_calls.h"
#include "platform/host_buffer.h"

namespace pellan {

std::int32_t FillUserBlockRow(std::span<const ColumnSpec> columns, const UserBlockTraits& traits,
                              const PluginSettings& settings, const ByteSource& bytes, std::string_view fileName,
                              char** out) {
    auto [summary, comment] = FindUserBlocks(bytes, traits.format.magic);
    if (bytes.Failed()) return kCannotRead;
    char* buffer = platform::AllocateHostBuffer(columns.size() * kSlotSize);
    *out = buffer;
    if (buffer == nullptr) return kNoMemory;
    InfoRow row(buffer, columns.size());

    const std::string number = fileName.empty() ? std::string() : ReplayNumberText(fileName, traits.number);
    // A replay without a summary is read as an empty one: some games compose columns from
    // nothing (quillet's stage) or apply rules after the walk.
    // (Both branches name an object, so the summary is handed on, never copied.)
    const FoundUserBlock none;
    const RecordValues values = traits.readSummary(summary ? *summary : none, settings);
    const std::string shown =
        comment ? CommentCell(comment->Text(), settings[SettingKey::CommentBlt], traits.generation) : "";
    FillRow(row, columns, values, {number, shown});
    return kDone;
}

std::int32_t GetUserBlockText(const UserBlockTraits& traits, BlockType type, const ByteSource& bytes, char** out) {
    auto block = FindUserBlock(bytes, traits.format.magic, type);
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
