#pragma once
// The record code of the two versus games in the frame's common form (see VersusTraits). The
// game's name tables come from its plug-in folder, as a function the template is given.
#include <string>
#include <string_view>

#include "frame/plugin_descriptor.h"
#include "platform/platform.h"
#include "versus/mistgale_header.h"
#include "versus/mistgale_image.h"
#include "versus/mistgale_show.h"
#include "versus/vortalis_record.h"

namespace pellan {

// Skarn: the 12-byte Vortalis record; IsSupported answers 1 for a replay.
template <const VortalisNames& (*kNames)()>
int TestVortalisRecord(ByteView head, std::string_view fileName) {
    return CheckVortalisReplay(head, fileName, kNames());
}

// The 12-byte record is all that Skarn's row and details read.
inline bool ReadVortalisImage(const platform::FileReader& file, Bytes& image) {
    return file.AppendRange(0, std::uint32_t(kVortalisHeaderSize), image);
}

template <const VortalisNames& (*kNames)()>
SlotValues VortalisRow(ByteView image, const VersusShowContext& context) {
    SlotValues row;
    FillVortalisRow(image, kNames(), context.version, row);
    return row;
}

template <const VortalisNames& (*kNames)()>
std::string VortalisDetails(ByteView image, const VersusShowContext& context) {
    return VortalisDetailsText(image, kNames(), context.version);
}

// sundrel: the Mistgale header in either format; IsSupported answers the format, 2 or 3.
inline int TestMistgaleRecord(ByteView head, std::string_view fileName) { return CheckMistgaleReplay(head, fileName); }

// NameBlt 1 names the characters in Japanese, anything else romanized.
template <const MistgaleTables& (*kTables)()>
MistgaleShowContext MistgaleContext(const VersusShowContext& context) {
    MistgaleNameForm form = context.settings.NameBlt == 1 ? MistgaleNameForm::Japanese : MistgaleNameForm::Romanized;
    return {kTables(), form, context.fileName, context.version.value_or(std::string_view())};
}

inline bool ReadMistgaleRecords(const platform::FileReader& file, Bytes& image) {
    return ReadMistgaleImage(
        file.Size(), [&file](std::uint32_t offset, std::uint32_t count, Bytes& out) {
            return file.AppendRange(offset, count, out);
        },
        image);
}

template <const MistgaleTables& (*kTables)()>
SlotValues MistgaleRow(ByteView image, const VersusShowContext& context) {
    return MistgaleRowValues(image, MistgaleContext<kTables>(context));
}

template <const MistgaleTables& (*kTables)()>
std::string MistgaleDetails(ByteView image, const VersusShowContext& context) {
    return MistgaleDetailsText(image, MistgaleContext<kTables>(context));
}

}  // namespace pellan
