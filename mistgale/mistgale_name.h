#pragma once
// The player name of a Mistgale replay: up to 8 bytes, each an index into a 92-character
// alphabet; the first byte of 92 or more ends the name, a name of 8 characters has none.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/byte_view.h"
#include "mistgale/mistgale_header.h"

namespace pellan {

// A-Z, a-z, 0-9, then 30 signs ending with the space.
inline constexpr std::string_view kMistgaleNameAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-/*=%#!?.,:;_@$(){}[]<>&\\|~^ ";
static_assert(kMistgaleNameAlphabet.size() == 92);

// What the edit dialog writes after the end of a name.
inline constexpr std::uint8_t kMistgaleNameFill = 100;

using MistgaleNameBytes = std::array<std::uint8_t, kMistgaleNameBytes>;

// The name held in the first 8 bytes (fewer when bytes is shorter).
std::string DecodePlayerName(ByteView bytes);

// The name bytes for text: its first 8 bytes by alphabet index, the rest kMistgaleNameFill.
// None when one of those bytes is not in the alphabet (a double-byte character never is).
std::optional<MistgaleNameBytes> EncodePlayerName(std::string_view text);

}  // namespace pellan
