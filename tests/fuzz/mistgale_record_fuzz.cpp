// Fuzz target: any bytes as a Mistgale replay. The test must answer alike for the whole image
// and its first 60 bytes; the row, the details text, the conversion and the edits must never
// read or write outside the image, and an edit may change only the name and stage bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/field_value_walk.h"
#include "tests/support/edited_bytes.h"
#include "mistgale/mistgale_names.h"
#include "util/byte_load.h"
#include "mistgale/mistgale_edit.h"
#include "mistgale/mistgale_header.h"
#include "mistgale/mistgale_record.h"
#include "mistgale/mistgale_show.h"

using namespace pellan;

namespace {

// Most random headers fail the first steps of the test. With bit 0 of the pick, the fields
// are brought into their ranges and the used slots made rising by small steps, so that the
// records behind the header (inside the data or not) get exercised too.
void MakeLikelyReplay(Bytes& image, std::uint8_t pick) {
    if (image.size() < kMistgaleTestBytes) return;
    image[kMistgaleMonthOffset] = std::uint8_t(1 + image[kMistgaleMonthOffset] % 12);
    image[kMistgaleDayOffset] = std::uint8_t(1 + image[kMistgaleDayOffset] % 31);
    image[kMistgaleP1CharacterOffset] %= 11;
    image[kMistgaleP1Card1Offset] %= 3;
    image[kMistgaleP1Card2Offset] %= 3;
    image[kMistgaleDifficultyOffset] %= 9;
    image[kMistgaleStageCountOffset] %= 11;
    image[kMistgaleP1ColourOffset] %= 2;
    std::size_t slots = (pick & 2) ? kMistgaleNewSlotCount : kMistgaleOldSlotCount;
    std::uint32_t offset = 0;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        std::uint8_t* at = image.data() + kMistgaleSlotsOffset + slot * kMistgaleSlotBytes;
        if (slot > 0 && slot < image[kMistgaleStageCountOffset]) offset += 1 + at[0];
        StoreU32(at, slot < image[kMistgaleStageCountOffset] ? offset : 0);
    }
}

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::uint8_t pick = data[0];
    Bytes image(data + 1, data + size);
    if (pick & 1) MakeLikelyReplay(image, pick);
    ByteView view = ViewOf(image);

    int format = CheckMistgaleReplay(view, {});
    Check(format == kNotMistgale || format == kMistgaleOldFormat || format == kMistgaleNewFormat);
    if (image.size() >= kMistgaleTestBytes) Check(CheckMistgaleReplay(view.first(kMistgaleTestBytes), {}) == format);
    Check(CheckMistgaleReplay(view, "x.rep") == format);
    Check(CheckMistgaleReplay(view, "x.rpy") == kNotMistgale);

    MistgaleShowContext context{MistgaleNames(), MistgaleNameForm(pick >> 7), (pick & 4) ? "replay123.rep" : "", "v"};
    std::optional<MistgaleReplay> replay = DecodeMistgaleReplay(MemorySource(view));
    Check(replay.has_value() == (format != kNotMistgale));
    if (replay) {
        FieldValues<MistgaleField> row = MistgaleRowValues(*replay, context);
        testing::ForEachValue(row, [](MistgaleField field, std::string_view value) { Check(field < MistgaleField::Count && value.size() < 512); });
        for (const std::optional<MistgaleRecordAt>& record : replay->records)
            Check(!record || record->offset + kMistgaleRecordReadBytes <= image.size());
        Check(MistgaleDetailsText(*replay, context).size() < 10240);
    }

    const MemorySource source(view);
    std::optional<MistgaleReplay> decoded = DecodeMistgaleEdit(source, (pick & 4) ? "replay123.rep" : "");
    Check(decoded.has_value() == (format != kNotMistgale));
    Check(!decoded || !DecodeMistgaleEdit(source, "x.rpy"));
    if (!decoded) return 0;

    if (std::optional<Bytes> converted = testing::EditedBytes(view, ConvertToNewFormat(source, decoded->header))) {
        Check(format == kMistgaleOldFormat && converted->size() == image.size() + 12);
        Check(CheckMistgaleReplay(ViewOf(*converted), {}) == kMistgaleNewFormat);
        for (std::size_t i = kMistgaleOldHeaderSize; i < kMistgaleNewHeaderSize; ++i) Check((*converted)[i] == 0);
    }

    const MistgaleEditView shown = ShowMistgaleEdit(*decoded);
    // The name as shown (always encodable) or as raw bytes (mostly not).
    std::string name = (pick & 16) ? shown.playerName : std::string(reinterpret_cast<const char*>(data), size < 9 ? size : 9);
    MistgaleEdit edit{name, {}, (pick & 8) != 0};
    for (std::size_t i = 0; i < shown.stages.size(); ++i) edit.stages.push_back(data[i % size] % 21);
    if (std::optional<Bytes> edited =
            testing::EditedBytes(view, ApplyMistgaleEdit(source, *decoded, edit, MistgaleNames().stageNames))) {
        bool grew = edited->size() == image.size() + 12;
        Check(edited->size() == image.size() || (grew && format == kMistgaleOldFormat && edit.convert));
        if (!grew) {
            std::size_t changed = 0;
            for (std::size_t i = kMistgaleNameBytes; i < image.size(); ++i) changed += (*edited)[i] != image[i];
            Check(changed <= edit.stages.size());
        }
        // Converted or not, the edited file shows the stages chosen (where two records share a
        // place, the later choice). An old-format record may lie where the new format's last
        // slots would be, so a stage written there can make the file test as another format:
        // only a file that tests as the format it was written in is compared.
        std::optional<MistgaleReplay> again = DecodeMistgaleEdit(MemorySource(ViewOf(*edited)), {});
        const int written = grew ? kMistgaleNewFormat : format;
        if (!again || again->header.format != written) return 0;
        const MistgaleEditView after = ShowMistgaleEdit(*again);
        Check(after.stages.size() == edit.stages.size());
        for (std::size_t i = 0; i < edit.stages.size(); ++i) {
            int expected = edit.stages[i];
            for (std::size_t j = i + 1; j < edit.stages.size(); ++j)
                if (decoded->records[j]->offset == decoded->records[i]->offset) expected = edit.stages[j];
            Check(after.stages[i] == expected);
        }
    }
    return 0;
}
