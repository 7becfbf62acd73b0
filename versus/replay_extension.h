#pragma once
// The extension of the versus games' replays: ".rep", in any letter case. Their record tests
// make it whenever a path is given, and a path-form call makes it before it opens the file.
#include <string_view>

#include "util/system_path.h"

namespace pellan {

inline bool HasVersusReplayExtension(std::string_view path) { return EqualsIgnoringCase(ExtensionPart(path), "rep"); }

}  // namespace pellan
