#pragma once
// The 12-byte match record at the start of a Vortalis ".rep" replay: both characters, their
// colours and the stage, all unsigned 16-bit little-endian. The match data after it is never
// read. The game's name tables are per-plug-in data handed in by the caller.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "util/byte_source.h"
#include "util/byte_view.h"
#include "util/record_values.h"

namespace pellan {

constexpr std::size_t kVortalisP1CharacterOffset = 0;
constexpr std::size_t kVortalisP2CharacterOffset = 2;
constexpr std::size_t kVortalisMarkerOffset = 4;
constexpr std::size_t kVortalisStageOffset = 6;
constexpr std::size_t kVortalisP1ColourOffset = 8;
constexpr std::size_t kVortalisP2ColourOffset = 10;
constexpr std::size_t kVortalisHeaderSize = 12;

constexpr std::uint16_t kVortalisMarker = 104;
constexpr std::size_t kVortalisCharacterCount = 24;
constexpr std::size_t kVortalisColourCount = 6;
constexpr std::size_t kVortalisStageCount = 23;

// The fields of the row this record fills; Version is the version table's name for the file.
enum class VortalisField { P1Character, P1Colour, P2Character, P2Colour, Stage, Version, Count };

// The game's names in index order (Shift-JIS). An empty character name marks an index that
// names no character; a replay that uses it is rejected.
struct VortalisNames {
    std::span<const std::string_view, kVortalisCharacterCount> characters;
    std::span<const std::string_view, kVortalisStageCount> stages;
};

struct VortalisHeader {
    std::uint16_t p1Character;
    std::uint16_t p2Character;
    std::uint16_t marker;
    std::uint16_t stage;
    std::uint16_t p1Colour;
    std::uint16_t p2Colour;
};

// The header fields, or nothing when bytes is shorter than the header.
std::optional<VortalisHeader> LoadVortalisHeader(ByteView bytes);
// The header fields read from the first 12 bytes of source, or nothing when it is shorter or a
// read fails (source.Failed() then says so).
std::optional<VortalisHeader> DecodeVortalisRecord(const ByteSource& source);

// 1 when bytes begin a Vortalis replay, else 0. Tested in this order: at least 12 bytes; the
// extension of name is "rep" in any case (no test for an empty name, the host's own bytes);
// the marker; both characters below 24; both colours below 6; the stage below 23; both
// characters named.
int CheckVortalisReplay(ByteView bytes, std::string_view name, const VortalisNames& names);

// "1P" to "6P": how colour value 0 to 5 is shown.
std::string VortalisColourText(unsigned colour);

// The row of an accepted replay: characters, colours and stage into their fields, and the
// version name into its field when there is one (only for a replay named by path).
void FillVortalisRow(const VortalisHeader& header, const VortalisNames& names, std::optional<std::string_view> version,
                     FieldValues<VortalisField>& row);

// The details text of an accepted replay: three CR LF lines (both players, the stage) and,
// when there is a version name (a replay named by path), a fourth with it.
std::string VortalisDetailsText(const VortalisHeader& header, const VortalisNames& names, std::optional<std::string_view> version);

}  // namespace pellan
