/*
 * Converts between the 8 player-name bytes of a replay and text, each byte being an index into
 * kMistgaleNameAlphabet.
 */
#include "mistgale/mistgale_name.h"

#include <algorithm>

#include "util/byte_load.h"

namespace pellan {

std::string DecodePlayerName(ByteView bytes) {
    std::string name;
    // Clamping to the view's size keeps a short view from being read past its end.
    std::size_t end = std::min(kMistgaleNameBytes, bytes.size());
    for (std::size_t i = 0; i < end; ++i) {
        std::uint8_t index = LoadU8(bytes, kMistgaleNameOffset + i);
        // For example, bytes 7, 0, 11, then the fill 100, give "HAL", because 100 is past the 92
        // entries.
        if (index >= kMistgaleNameAlphabet.size()) break;
        name += kMistgaleNameAlphabet[index];
    }
    return name;
}

std::optional<MistgaleNameBytes> EncodePlayerName(std::string_view text) {
    MistgaleNameBytes name;
    name.fill(kMistgaleNameFill);
    // Text longer than 8 bytes is cut, not rejected. Empty text gives 8 fill bytes.
    std::string_view used = text.substr(0, kMistgaleNameBytes);
    for (std::size_t i = 0; i < used.size(); ++i) {
        std::size_t index = kMistgaleNameAlphabet.find(used[i]);
        // One unknown byte makes the whole name fail.
        if (index == std::string_view::npos) return std::nullopt;
        name[i] = std::uint8_t(index);
    }
    return name;
}

}  // namespace pellan
