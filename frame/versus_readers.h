#pragma once
// The record code of the two versus games in the frame's common form (see VersusTraits). The
// game's name tables come from its plug-in folder, as a function the template is given.
#include <optional>
#include <string>
#include <string_view>

#include "frame/plugin_descriptor.h"
#include "util/byte_source.h"
#include "versus/mistgale_header.h"
#include "versus/mistgale_record.h"
#include "versus/mistgale_show.h"
#include "versus/vortalis_record.h"

namespace pellan {

// Skarn: the 12-byte Vortalis record; IsSupported answers 1 for a replay.
template <const VortalisNames& (*kNames)()>
int TestVortalisRecord(ByteView head, std::string_view fileName) {
    return CheckVortalisReplay(head, fileName, kNames());
}

template <const VortalisNames& (*kNames)()>
SlotValues VortalisRow(const ByteSource& bytes, const VersusShowContext& context) {
    SlotValues row;
    if (std::optional<VortalisHeader> header = DecodeVortalisRecord(bytes))
        FillVortalisRow(*header, kNames(), context.version, row);
    return row;
}

template <const VortalisNames& (*kNames)()>
std::string VortalisDetails(const ByteSource& bytes, const VersusShowContext& context) {
    std::optional<VortalisHeader> header = DecodeVortalisRecord(bytes);
    return header ? VortalisDetailsText(*header, kNames(), context.version) : std::string();
}

// sundrel: the Mistgale header in either format; IsSupported answers the format, 2 or 3.
inline int TestMistgaleRecord(ByteView head, std::string_view fileName) { return CheckMistgaleReplay(head, fileName); }

// NameBlt 1 names the characters in Japanese, anything else romanized.
template <const MistgaleTables& (*kTables)()>
MistgaleShowContext MistgaleContext(const VersusShowContext& context) {
    MistgaleNameForm form = context.settings.NameBlt == 1 ? MistgaleNameForm::Japanese : MistgaleNameForm::Romanized;
    return {kTables(), form, context.fileName, context.version.value_or(std::string_view())};
}

template <const MistgaleTables& (*kTables)()>
SlotValues MistgaleRow(const ByteSource& bytes, const VersusShowContext& context) {
    std::optional<MistgaleReplay> replay = DecodeMistgaleReplay(bytes);
    return replay ? MistgaleRowValues(*replay, MistgaleContext<kTables>(context)) : SlotValues();
}

template <const MistgaleTables& (*kTables)()>
std::string MistgaleDetails(const ByteSource& bytes, const VersusShowContext& context) {
    std::optional<MistgaleReplay> replay = DecodeMistgaleReplay(bytes);
    return replay ? MistgaleDetailsText(*replay, MistgaleContext<kTables>(context)) : std::string();
}

}  // namespace pellan
