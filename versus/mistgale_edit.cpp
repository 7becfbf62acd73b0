#include "versus/mistgale_edit.h"

#include <algorithm>

#include "versus/mistgale_header.h"
#include "versus/mistgale_name.h"
#include "versus/mistgale_record.h"

namespace pellan {

namespace {

constexpr std::size_t kGrowth = kMistgaleNewHeaderSize - kMistgaleOldHeaderSize;

// The records the dialog lets the user change: none in the story, whose stages are fixed.
std::size_t EditableStages(const MistgaleHeader& header) { return header.IsStory() ? 0 : header.ListedStages(); }

bool IsNamedStage(int stage, std::span<const std::string_view> stageNames) {
    return stage >= 0 && std::size_t(stage) < stageNames.size() && !stageNames[std::size_t(stage)].empty();
}

}  // namespace

std::optional<Bytes> ConvertToNewFormat(ByteView image) {
    if (CheckMistgaleReplay(image, {}) != kMistgaleOldFormat) return std::nullopt;
    Bytes converted(image.size() + kGrowth, 0);
    std::copy_n(image.begin(), kMistgaleOldHeaderSize, converted.begin());
    std::copy(image.begin() + kMistgaleOldHeaderSize, image.end(), converted.begin() + kMistgaleNewHeaderSize);
    std::uint8_t& stageCount = converted[kMistgaleStageCountOffset];
    stageCount = std::min<std::uint8_t>(stageCount, kMistgaleOldSlotCount);
    return converted;
}

std::optional<MistgaleEditView> ReadMistgaleEdit(ByteView image, std::string_view fileName) {
    if (CheckMistgaleReplay(image, fileName) == kNotMistgale) return std::nullopt;
    std::optional<MistgaleReplay> replay = DecodeMistgaleReplay(MemorySource(image));
    if (!replay) return std::nullopt;
    MistgaleEditView view;
    view.playerName = DecodePlayerName(ByteView(replay->name));
    view.oldFormat = replay->header.format == kMistgaleOldFormat;
    for (std::size_t i = 0; i < EditableStages(replay->header); ++i) {
        std::optional<MistgaleStageRecord> record = replay->Record(i);
        view.stages.push_back(record ? record->stage : -1);
    }
    return view;
}

std::optional<Bytes> ApplyMistgaleEdit(ByteView image, std::string_view fileName, const MistgaleEdit& edit,
                                       std::span<const std::string_view> stageNames) {
    if (CheckMistgaleReplay(image, fileName) == kNotMistgale) return std::nullopt;
    std::optional<MistgaleNameBytes> name = EncodePlayerName(edit.playerName);
    if (!name) return std::nullopt;
    for (int stage : edit.stages)
        if (!IsNamedStage(stage, stageNames)) return std::nullopt;

    Bytes result(image.begin(), image.end());
    if (edit.convert)
        if (std::optional<Bytes> converted = ConvertToNewFormat(image)) result = std::move(*converted);
    std::optional<MistgaleReplay> replay = DecodeMistgaleReplay(MemorySource(ViewOf(result)));
    // The replay may have changed since the dialog read it: its records must still be the ones
    // the edit names, each inside the data, or no stage byte is written at all.
    if (!replay || EditableStages(replay->header) != edit.stages.size()) return std::nullopt;
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < edit.stages.size(); ++i) {
        if (!replay->records[i]) return std::nullopt;
        offsets.push_back(std::size_t(replay->records[i]->offset) + kMistgaleRecordStageOffset);
    }
    std::copy(name->begin(), name->end(), result.begin() + kMistgaleNameOffset);
    for (std::size_t i = 0; i < offsets.size(); ++i) result[offsets[i]] = std::uint8_t(edit.stages[i]);
    return result;
}

MistgaleConversion ConvertAsEdited(ByteView image, std::string_view fileName,
                                   std::span<const std::string_view> stageNames) {
    using Fault = MistgaleConversionFault;
    auto refused = [](Fault fault, std::size_t record = 0) { return MistgaleConversion{fault, record, {}}; };
    std::optional<MistgaleEditView> view = ReadMistgaleEdit(image, fileName);
    if (!view || !view->oldFormat) return refused(Fault::NotOldFormat);
    // What the dialog shows as a list with no stage selected, which keeps its OK disabled.
    for (std::size_t i = 0; i < view->stages.size(); ++i) {
        if (view->stages[i] < 0) return refused(Fault::RecordPastEnd, i);
        if (!IsNamedStage(view->stages[i], stageNames)) return refused(Fault::UnnamedStage, i);
    }
    std::optional<Bytes> converted =
        ApplyMistgaleEdit(image, fileName, {view->playerName, view->stages, true}, stageNames);
    if (!converted) return refused(Fault::NotApplied);
    return {Fault::None, 0, std::move(*converted)};
}

}  // namespace pellan
