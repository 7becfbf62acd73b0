#include "versus/mistgale_edit.h"

#include <algorithm>
#include <array>

#include "versus/mistgale_header.h"
#include "versus/mistgale_name.h"
#include "versus/mistgale_record.h"

namespace pellan {

namespace {

// The records the dialog lets the user change: none in the story, whose stages are fixed.
std::size_t EditableStages(const MistgaleHeader& header) { return header.IsStory() ? 0 : header.ListedStages(); }

bool IsNamedStage(int stage, std::span<const std::string_view> stageNames) {
    return stage >= 0 && std::size_t(stage) < stageNames.size() && !stageNames[std::size_t(stage)].empty();
}

// CheckMistgaleReplay over the leading bytes of replay.
int CheckMistgaleSource(const ByteSource& replay, std::string_view fileName,
                        std::array<std::uint8_t, kMistgaleTestBytes>& head) {
    if (!replay.ReadAt(0, head.data(), std::uint32_t(head.size()))) return kNotMistgale;
    return CheckMistgaleReplay(ByteView(head), fileName);
}

}  // namespace

std::optional<PieceList> ConvertToNewFormat(const ByteSource& replay) {
    std::array<std::uint8_t, kMistgaleTestBytes> head;
    if (CheckMistgaleSource(replay, {}, head) != kMistgaleOldFormat) return std::nullopt;
    // The old header, its stage count cut to the slots it had, then the three new slots (zero);
    // everything after the old header follows as it is, 12 bytes further on.
    std::array<std::uint8_t, kMistgaleNewHeaderSize> header{};
    std::copy_n(head.begin(), kMistgaleOldHeaderSize, header.begin());
    std::uint8_t& stageCount = header[kMistgaleStageCountOffset];
    stageCount = std::min<std::uint8_t>(stageCount, kMistgaleOldSlotCount);
    PieceList pieces;
    pieces.Add(ByteView(header));
    pieces.Keep(kMistgaleOldHeaderSize, replay.Size() - kMistgaleOldHeaderSize);
    return pieces;
}

std::optional<MistgaleEditView> ReadMistgaleEdit(const ByteSource& replay, std::string_view fileName) {
    std::array<std::uint8_t, kMistgaleTestBytes> head;
    if (CheckMistgaleSource(replay, fileName, head) == kNotMistgale) return std::nullopt;
    std::optional<MistgaleReplay> decoded = DecodeMistgaleReplay(replay);
    if (!decoded || replay.Failed()) return std::nullopt;
    MistgaleEditView view;
    view.playerName = DecodePlayerName(ByteView(decoded->name));
    view.oldFormat = decoded->header.format == kMistgaleOldFormat;
    for (std::size_t i = 0; i < EditableStages(decoded->header); ++i) {
        std::optional<MistgaleStageRecord> record = decoded->Record(i);
        view.stages.push_back(record ? record->stage : -1);
    }
    return view;
}

std::optional<PieceList> ApplyMistgaleEdit(const ByteSource& replay, std::string_view fileName,
                                           const MistgaleEdit& edit, std::span<const std::string_view> stageNames) {
    std::array<std::uint8_t, kMistgaleTestBytes> head;
    if (CheckMistgaleSource(replay, fileName, head) == kNotMistgale) return std::nullopt;
    std::optional<MistgaleNameBytes> name = EncodePlayerName(edit.playerName);
    if (!name) return std::nullopt;
    for (int stage : edit.stages)
        if (!IsNamedStage(stage, stageNames)) return std::nullopt;

    PieceList pieces = PieceList::Unchanged(replay.Size());
    if (edit.convert)
        if (std::optional<PieceList> converted = ConvertToNewFormat(replay)) pieces = std::move(*converted);
    // The records are found where the new contents hold them, converted or not.
    const EditedSource edited(replay, pieces);
    std::optional<MistgaleReplay> decoded = DecodeMistgaleReplay(edited);
    // The replay may have changed since the dialog read it: its records must still be the ones
    // the edit names, each inside the data, or no stage byte is written at all.
    if (!decoded || edited.Failed() || EditableStages(decoded->header) != edit.stages.size()) return std::nullopt;
    std::vector<std::uint64_t> offsets;
    for (std::size_t i = 0; i < edit.stages.size(); ++i) {
        if (!decoded->records[i]) return std::nullopt;
        offsets.push_back(decoded->records[i]->offset + kMistgaleRecordStageOffset);
    }
    if (!pieces.Overwrite(kMistgaleNameOffset, ByteView(*name))) return std::nullopt;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::uint8_t stage = std::uint8_t(edit.stages[i]);
        if (!pieces.Overwrite(offsets[i], ByteView(&stage, 1))) return std::nullopt;
    }
    return pieces;
}

MistgaleConversion ConvertAsEdited(const ByteSource& replay, std::string_view fileName,
                                   std::span<const std::string_view> stageNames) {
    using Fault = MistgaleConversionFault;
    auto refused = [](Fault fault, std::size_t record = 0) { return MistgaleConversion{fault, record, {}}; };
    std::optional<MistgaleEditView> view = ReadMistgaleEdit(replay, fileName);
    if (!view || !view->oldFormat) return refused(Fault::NotOldFormat);
    // What the dialog shows as a list with no stage selected, which keeps its OK disabled.
    for (std::size_t i = 0; i < view->stages.size(); ++i) {
        if (view->stages[i] < 0) return refused(Fault::RecordPastEnd, i);
        if (!IsNamedStage(view->stages[i], stageNames)) return refused(Fault::UnnamedStage, i);
    }
    std::optional<PieceList> converted =
        ApplyMistgaleEdit(replay, fileName, {view->playerName, view->stages, true}, stageNames);
    if (!converted) return refused(Fault::NotApplied);
    return {Fault::None, 0, std::move(*converted)};
}

}  // namespace pellan
