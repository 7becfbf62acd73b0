#pragma once
// Reading a replay file for the USER-block code without its body.
#include <cstdint>

#include "platform/platform.h"
#include "util/byte_view.h"

namespace pellan {

// The bytes of an open replay that a walk of its USER blocks can reach, as an image that every
// USER-block reader reads exactly as it would read the whole file: the 16-byte header with
// the USER offset set to 16, then the bytes from the file's USER offset to its end. A file
// shorter than the header, or whose USER offset points into the header (where the walk runs
// through the body), is read whole. userOffset receives the offset the file holds (0 for a
// file shorter than the header). False when a read gets fewer bytes than asked.
bool ReadUserBlockImage(const platform::FileReader& file, Bytes& image, std::uint32_t& userOffset);

}  // namespace pellan
