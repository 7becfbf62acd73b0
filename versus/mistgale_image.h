#pragma once
// The bytes of a Mistgale replay that its row and details text read, without the match data:
// an image that every Mistgale reader reads exactly as it would read the whole file.
#include <cstdint>
#include <functional>

#include "util/byte_view.h"

namespace pellan {

// Appends exactly count bytes of the replay from offset to out; false on a short read.
using AppendReplayBytes = std::function<bool(std::uint32_t offset, std::uint32_t count, Bytes& out)>;

// The first 60 bytes as they are, then the 7 read bytes of each listed stage record that lies
// inside the file, one after the other, with its slot set to where it now lies. A record past
// the end of the file gets a slot past the end of the image (above the slot before it), so it
// stays absent. Bytes that do not test as a replay give just their first 60 bytes (or fewer
// when the file is shorter). At most 130 bytes, whatever the size of the file. False when a
// read gets fewer bytes than asked.
bool ReadMistgaleImage(std::uint32_t fileSize, const AppendReplayBytes& append, Bytes& image);

}  // namespace pellan
