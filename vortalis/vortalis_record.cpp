/*
 * Reads the six 16-bit fields of the 12-byte record, decides whether a replay is accepted, and
 * renders an accepted header as row fields or details text. LoadVortalisHeader is the one place
 * the fields are read; DecodeVortalisRecord feeds it the start of a ByteSource. The row and
 * details code look names up in the caller's tables through NameAt.
 */
#include "vortalis/vortalis_record.h"

#include <cstdio>

#include "util/byte_load.h"
#include "versus/replay_extension.h"

namespace pellan {

namespace {

// The name at index, or the empty text for an index outside the table: the row and details
// code run on accepted replays only, but never index past a table whatever they are given.
template <std::size_t N>
std::string_view NameAt(std::span<const std::string_view, N> table, std::uint16_t index) {
    // With 23 stages, index 22 gives the last name and 23 the empty text.
    return index < table.size() ? table[index] : std::string_view();
}

// Builds label, tab, character name, the colour text in parentheses, then CR LF; colour 2 shows as
// "(3P)".
std::string PlayerLine(std::string_view label, std::string_view character, std::uint16_t colour) {
    return std::string(label) + "\t" + std::string(character) + "(" + VortalisColourText(colour) + ")\r\n";
}

}  // namespace

std::optional<VortalisHeader> LoadVortalisHeader(ByteView bytes) {
    // Only the first 12 bytes are read; longer input is fine.
    if (!HasBytes(bytes, 0, kVortalisHeaderSize)) return std::nullopt;
    return VortalisHeader{
        LoadU16(bytes, kVortalisP1CharacterOffset), LoadU16(bytes, kVortalisP2CharacterOffset),
        LoadU16(bytes, kVortalisMarkerOffset),      LoadU16(bytes, kVortalisStageOffset),
        LoadU16(bytes, kVortalisP1ColourOffset),    LoadU16(bytes, kVortalisP2ColourOffset),
    };
}

std::optional<VortalisHeader> DecodeVortalisRecord(const ByteSource& source) {
    std::uint8_t bytes[kVortalisHeaderSize];
    // Only the header is fetched, never the match data after it.
    if (!source.ReadAt(0, bytes, sizeof bytes)) return std::nullopt;
    return LoadVortalisHeader(ByteView(bytes, sizeof bytes));
}

// The order matters: the range tests on both characters come before the names.characters lookups,
// so those lookups never index past the 24-entry table.
int CheckVortalisReplay(ByteView bytes, std::string_view name, const VortalisNames& names) {
    std::optional<VortalisHeader> header = LoadVortalisHeader(bytes);
    if (!header) return 0;
    // An empty name skips this test; it is used for bytes the host hands in directly.
    if (!name.empty() && !HasVersusReplayExtension(name)) return 0;
    if (header->marker != kVortalisMarker) return 0;
    if (header->p1Character >= kVortalisCharacterCount || header->p2Character >= kVortalisCharacterCount) return 0;
    if (header->p1Colour >= kVortalisColourCount || header->p2Colour >= kVortalisColourCount) return 0;
    if (header->stage >= kVortalisStageCount) return 0;
    // An empty table entry marks an index that names no character, so such a replay is refused
    // even though it is in range.
    if (names.characters[header->p1Character].empty() || names.characters[header->p2Character].empty()) return 0;
    return 1;
}

std::string VortalisColourText(unsigned colour) {
    char text[16];
    // Adds one so stored 0 shows as "1P"; 16 chars hold any unsigned number plus "P".
    std::snprintf(text, sizeof text, "%uP", colour + 1);
    return text;
}

// Colours are formatted without a range test, so this relies on the header having been accepted.
// The Version field is left untouched when there is no version.
void FillVortalisRow(const VortalisHeader& header, const VortalisNames& names, std::optional<std::string_view> version,
                     FieldValues<VortalisField>& row) {
    row.Set(VortalisField::P1Character, NameAt(names.characters, header.p1Character));
    row.Set(VortalisField::P1Colour, VortalisColourText(header.p1Colour));
    row.Set(VortalisField::P2Character, NameAt(names.characters, header.p2Character));
    row.Set(VortalisField::P2Colour, VortalisColourText(header.p2Colour));
    row.Set(VortalisField::Stage, NameAt(names.stages, header.stage));
    if (version) row.Set(VortalisField::Version, *version);
}

std::string VortalisDetailsText(const VortalisHeader& header, const VortalisNames& names,
                                std::optional<std::string_view> version) {
    std::string text = PlayerLine("1Pキャラ", NameAt(names.characters, header.p1Character), header.p1Colour);
    text += PlayerLine("2Pキャラ", NameAt(names.characters, header.p2Character), header.p2Colour);
    text += "対戦ステージ\t" + std::string(NameAt(names.stages, header.stage)) + "\r\n";
    if (version) text += "Skarnバージョン\t" + std::string(*version) + "\r\n";
    return text;
}

}  // namespace pellan
