#pragma once
// What the Vortalis edit dialog reads from and writes into a replay: the colours of both
// players and the stage. Each is shown as a list whose item index is the stored value
// (colours "1P" to "6P", the stages in table order); the characters and the match data
// are never changed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/byte_source.h"
#include "util/piece_list.h"
#include "vortalis/vortalis_record.h"

namespace pellan {

// Selected item index of each list; -1 stands for no selection, as a combo box reports it.
struct VortalisChoices {
    int p1Colour;
    int p2Colour;
    int stage;

    bool operator==(const VortalisChoices&) const = default;
};

// The items of both colour lists, "1P" to "6P".
std::vector<std::string> VortalisColourItems();

// The header of the replay an edit works on, tested once (with the extension of path, when
// given): none when the replay (read from path) is not a Vortalis replay, and the dialog then
// ends at once.
std::optional<VortalisHeader> DecodeVortalisEdit(const ByteSource& replay, std::string_view path,
                                                 const VortalisNames& names);

// The selections the dialog opens with.
VortalisChoices VortalisChoicesOf(const VortalisHeader& header);

// A replay of replaySize bytes with the choices stored at the stage and colour offsets: pieces
// that keep every other byte, the same length. Nothing when a choice is not an item of its
// list, so that nothing is written.
std::optional<PieceList> ApplyVortalisChoices(std::uint64_t replaySize, const VortalisChoices& choices);

}  // namespace pellan
