#include "mistgale/mistgale_edit.h"

#include <algorithm>
#include <array>

#include "mistgale/mistgale_header.h"
#include "mistgale/mistgale_name.h"
#include "mistgale/mistgale_record.h"
#include "versus/replay_extension.h"

namespace pellan {

namespace {

// The records the dialog lets the user change: none in the story, whose stages are fixed.
std::size_t EditableStages(const MistgaleHeader& header) { return header.IsStory() ? 0 : header.ListedStages(); }

bool IsNamedStage(int stage, std::span<const std::string_view> stageNames) {
    return stage >= 0 && std::size_t(stage) < stageNames.size() && !stageNames[std::size_t(stage)].empty();
}

// How far the records move when the old header makes room for the new one's three slots.
constexpr std::uint64_t kConversionShift = kMistgaleNewHeaderSize - kMistgaleOldHeaderSize;

}  // namespace

std::optional<MistgaleReplay> DecodeMistgaleEdit(const ByteSource& replay, std::string_view fileName) {
    if (!fileName.empty() && !HasVersusReplayExtension(fileName)) return std::nullopt;
    std::optional<MistgaleReplay> decoded = DecodeMistgaleReplay(replay);
    if (!decoded || replay.Failed()) return std::nullopt;
    return decoded;
}

std::optional<PieceList> ConvertToNewFormat(const ByteSource& replay, const MistgaleHeader& header) {
    if (header.format != kMistgaleOldFormat) return std::nullopt;
    // The old header, its stage count cut to the slots it had, then the three new slots (zero);
    // everything after the old header follows as it is, 12 bytes further on.
    std::array<std::uint8_t, kMistgaleNewHeaderSize> bytes{};
    if (!replay.ReadAt(0, bytes.data(), kMistgaleOldHeaderSize)) return std::nullopt;
    std::uint8_t& stageCount = bytes[kMistgaleStageCountOffset];
    stageCount = std::min<std::uint8_t>(stageCount, kMistgaleOldSlotCount);
    PieceList pieces;
    pieces.Add(ByteView(bytes));
    pieces.Keep(kMistgaleOldHeaderSize, replay.Size() - kMistgaleOldHeaderSize);
    return pieces;
}

MistgaleEditView ShowMistgaleEdit(const MistgaleReplay& decoded) {
    MistgaleEditView view;
    view.playerName = DecodePlayerName(ByteView(decoded.name));
    view.oldFormat = decoded.header.format == kMistgaleOldFormat;
    for (std::size_t i = 0; i < EditableStages(decoded.header); ++i) {
        std::optional<MistgaleStageRecord> record = decoded.Record(i);
        view.stages.push_back(record ? record->stage : -1);
    }
    return view;
}

std::optional<PieceList> ApplyMistgaleEdit(const ByteSource& replay, const MistgaleReplay& decoded,
                                           const MistgaleEdit& edit, std::span<const std::string_view> stageNames) {
    std::optional<MistgaleNameBytes> name = EncodePlayerName(edit.playerName);
    if (!name || EditableStages(decoded.header) != edit.stages.size()) return std::nullopt;
    for (int stage : edit.stages)
        if (!IsNamedStage(stage, stageNames)) return std::nullopt;

    PieceList pieces = PieceList::Unchanged(replay.Size());
    std::uint64_t shift = 0;
    if (edit.convert && decoded.header.format == kMistgaleOldFormat) {
        std::optional<PieceList> converted = ConvertToNewFormat(replay, decoded.header);
        if (!converted) return std::nullopt;
        pieces = std::move(*converted);
        shift = kConversionShift;
    }
    // Every edited record must lie inside the data, or no stage byte is written at all.
    std::vector<std::uint64_t> offsets;
    for (std::size_t i = 0; i < edit.stages.size(); ++i) {
        if (!decoded.records[i]) return std::nullopt;
        offsets.push_back(decoded.records[i]->offset + shift + kMistgaleRecordStageOffset);
    }
    if (!pieces.Overwrite(kMistgaleNameOffset, ByteView(*name))) return std::nullopt;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::uint8_t stage = std::uint8_t(edit.stages[i]);
        if (!pieces.Overwrite(offsets[i], ByteView(&stage, 1))) return std::nullopt;
    }
    return pieces;
}

MistgaleConversion ConvertAsEdited(const ByteSource& replay, const MistgaleReplay& decoded,
                                   std::span<const std::string_view> stageNames) {
    using Fault = MistgaleConversionFault;
    auto refused = [](Fault fault, std::size_t record = 0) { return MistgaleConversion{fault, record, {}}; };
    const MistgaleEditView view = ShowMistgaleEdit(decoded);
    if (!view.oldFormat) return refused(Fault::NotOldFormat);
    // What the dialog shows as a list with no stage selected, which keeps its OK disabled.
    for (std::size_t i = 0; i < view.stages.size(); ++i) {
        if (view.stages[i] < 0) return refused(Fault::RecordPastEnd, i);
        if (!IsNamedStage(view.stages[i], stageNames)) return refused(Fault::UnnamedStage, i);
    }
    std::optional<PieceList> converted =
        ApplyMistgaleEdit(replay, decoded, {view.playerName, view.stages, true}, stageNames);
    if (!converted) return refused(Fault::NotApplied);
    return {Fault::None, 0, std::move(*converted)};
}

}  // namespace pellan
