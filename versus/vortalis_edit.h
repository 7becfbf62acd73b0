#pragma once
// What the Vortalis edit dialog reads from and writes into a replay: the colours of both
// players and the stage. Each is shown as a list whose item index is the stored value
// (colours "1P" to "6P", the stages in table order); the characters and the match data
// are never changed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/byte_view.h"
#include "versus/vortalis_record.h"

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

// The selections the dialog opens with; nothing when bytes (read from path) are not a
// Vortalis replay, and the dialog then ends at once.
std::optional<VortalisChoices> VortalisChoicesOf(ByteView bytes, std::string_view path, const VortalisNames& names);

// The new image of the replay at path, read afresh as bytes: the choices stored at the
// stage and colour offsets, every other byte as read, the same length. Nothing when the
// bytes are no longer a Vortalis replay or a choice is not an item of its list, so that
// nothing is written.
std::optional<Bytes> ApplyVortalisChoices(ByteView bytes, std::string_view path, const VortalisNames& names,
                                          const VortalisChoices& choices);

}  // namespace pellan
