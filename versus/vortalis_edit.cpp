/*
 * Reads the colours and stage the edit dialog shows from a replay held whole in memory, and builds
 * a changed copy of it. Both entry points run CheckVortalisReplay first, which also requires a
 * loadable 12-byte header.
 */
#include "versus/vortalis_edit.h"

#include "util/byte_load.h"

namespace pellan {

namespace {
// The rule for every list: 0 <= choice < itemCount, so the -1 of no selection fails. With 23
// stages, 22 passes and 23 fails.
bool IsItemOf(int choice, std::size_t itemCount) { return choice >= 0 && std::size_t(choice) < itemCount; }
}  // namespace

std::vector<std::string> VortalisColourItems() {
    std::vector<std::string> items;
    for (unsigned colour = 0; colour < kVortalisColourCount; ++colour) items.push_back(VortalisColourText(colour));
    return items;
}

std::optional<VortalisChoices> VortalisChoicesOf(ByteView bytes, std::string_view path, const VortalisNames& names) {
    if (CheckVortalisReplay(bytes, path, names) == 0) return std::nullopt;
    // The check above returns 0 whenever the header cannot be loaded, so this dereference always
    // has a value.
    VortalisHeader header = *LoadVortalisHeader(bytes);
    return VortalisChoices{header.p1Colour, header.p2Colour, header.stage};
}

std::optional<Bytes> ApplyVortalisChoices(ByteView bytes, std::string_view path, const VortalisNames& names,
                                          const VortalisChoices& choices) {
    if (CheckVortalisReplay(bytes, path, names) == 0) return std::nullopt;
    if (!IsItemOf(choices.p1Colour, kVortalisColourCount) || !IsItemOf(choices.p2Colour, kVortalisColourCount) ||
        !IsItemOf(choices.stage, kVortalisStageCount))
        return std::nullopt;
    // The copy has the input's length, and the check guaranteed at least 12 bytes, so the stores
    // at 6, 8 and 10 stay inside. The choices passed the range tests, so each uint16_t cast keeps
    // its value.
    Bytes image(bytes.begin(), bytes.end());
    StoreU16(image.data() + kVortalisStageOffset, std::uint16_t(choices.stage));
    StoreU16(image.data() + kVortalisP1ColourOffset, std::uint16_t(choices.p1Colour));
    StoreU16(image.data() + kVortalisP2ColourOffset, std::uint16_t(choices.p2Colour));
    return image;
}

}  // namespace pellan
