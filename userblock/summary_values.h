#pragma once
// The keys a summary reader looks for; what it finds goes into SlotValues.
#include <cstddef>
#include <string>
#include <string_view>

#include "contract/host_contract.h"
#include "util/slot_values.h"

namespace pellan {

// A key or label of a summary text and the row slot its value goes to.
struct SummaryKey {
    std::string_view key;
    std::size_t slot;
};

// What a reader keeps of a value it shows: its first kSlotSize bytes. A slot shows at most
// 511 of them, and where a longer text is cut (before a double-byte character that would not
// fit) is decided by those 511 bytes alone, so the slot is the same as for the whole value,
// while a summary of one huge line is not copied whole.
inline std::string KeptValue(std::string_view value) { return std::string(value.substr(0, kSlotSize)); }

}  // namespace pellan
