/*
 * Does the dialog's work over a ByteSource and a PieceList instead of a whole image.
 * DecodeVortalisEdit reads and tests only the 12-byte header. VortalisChoicesOf turns that header
 * into the opening selections. ApplyVortalisChoices then describes the edit as pieces over a
 * replay of a given size.
 */
#include "vortalis/vortalis_edit.h"

#include "util/byte_load.h"

namespace pellan {

namespace {

// A choice is an item when 0 <= choice < itemCount; the -1 of no selection fails.
bool IsItemOf(int choice, std::size_t itemCount) { return choice >= 0 && std::size_t(choice) < itemCount; }

// Stores value in a two-byte buffer with StoreU16 and overwrites those two bytes at offset; a
// false from Overwrite is passed up.
bool OverwriteU16(PieceList& pieces, std::size_t offset, int value) {
    std::uint8_t bytes[2];
    StoreU16(bytes, std::uint16_t(value));
    return pieces.Overwrite(offset, ByteView(bytes, sizeof bytes));
}

}  // namespace

std::vector<std::string> VortalisColourItems() {
    std::vector<std::string> items;
    for (unsigned colour = 0; colour < kVortalisColourCount; ++colour) items.push_back(VortalisColourText(colour));
    return items;
}

std::optional<VortalisHeader> DecodeVortalisEdit(const ByteSource& replay, std::string_view path,
                                                 const VortalisNames& names) {
    std::uint8_t head[kVortalisHeaderSize];
    // A failed or short read yields nothing before any test is made.
    if (!replay.ReadAt(0, head, sizeof head)) return std::nullopt;
    const ByteView bytes(head, sizeof head);
    // An empty path skips the extension test inside CheckVortalisReplay.
    if (CheckVortalisReplay(bytes, path, names) == 0) return std::nullopt;
    return LoadVortalisHeader(bytes);
}

VortalisChoices VortalisChoicesOf(const VortalisHeader& header) {
    return VortalisChoices{header.p1Colour, header.p2Colour, header.stage};
}

std::optional<PieceList> ApplyVortalisChoices(std::uint64_t replaySize, const VortalisChoices& choices) {
    if (!IsItemOf(choices.p1Colour, kVortalisColourCount) || !IsItemOf(choices.p2Colour, kVortalisColourCount) ||
        !IsItemOf(choices.stage, kVortalisStageCount))
        return std::nullopt;
    // Starts from pieces that keep all replaySize bytes. If any of the three overwrites fails, the
    // whole list is dropped, so no partial edit is returned.
    PieceList pieces = PieceList::Unchanged(replaySize);
    if (!OverwriteU16(pieces, kVortalisStageOffset, choices.stage) ||
        !OverwriteU16(pieces, kVortalisP1ColourOffset, choices.p1Colour) ||
        !OverwriteU16(pieces, kVortalisP2ColourOffset, choices.p2Colour))
        return std::nullopt;
    return pieces;
}

}  // namespace pellan
