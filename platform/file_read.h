#pragma once
#include <cstdint>
#include <string>

#include "util/byte_view.h"

namespace pellan {

// Reads a whole file into out. A missing file, a folder or any other file that is not regular,
// an empty or unopenable file and one of 4 GiB or more fails, and so does a read that returns
// fewer bytes than the file had: a short read is never a zero-filled image. On failure out is
// unchanged.
bool ReadWholeFile(const std::string& path, Bytes& out);

}  // namespace pellan
