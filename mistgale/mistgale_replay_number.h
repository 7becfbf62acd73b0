#pragma once
// The game saves numbered replays as "replay" + three digits + ".rep".
#include <optional>
#include <string>
#include <string_view>

namespace pellan {

// 0 to 999 for a file name of exactly 13 bytes made of "replay", three digits and ".rep"
// (letters in any case); none for any other name. Only the part after the last separator counts.
std::optional<int> MistgaleReplayNumber(std::string_view path);

// The "No." value: the number as "%03d", or "User" when the name gives none.
std::string MistgaleReplayNumberText(std::string_view path);

}  // namespace pellan
