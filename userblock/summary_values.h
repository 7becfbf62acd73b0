#pragma once
// The keys a summary reader looks for; what it finds goes into SlotValues.
#include <cstddef>
#include <string_view>

#include "util/slot_values.h"

namespace pellan {

// A key or label of a summary text and the row slot its value goes to.
struct SummaryKey {
    std::string_view key;
    std::size_t slot;
};

}  // namespace pellan
