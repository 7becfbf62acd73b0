#pragma once
// The values a reader finds for a row: slot index to text. The frame copies them into the
// host's row; a later value for a slot replaces an earlier one, an empty value empties it.
#include <cstddef>
#include <map>
#include <string>

namespace pellan {

using SlotValues = std::map<std::size_t, std::string>;

}  // namespace pellan
