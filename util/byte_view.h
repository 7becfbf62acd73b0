#pragma once
// A read-only view of untrusted bytes (a replay image, a file's leading bytes).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellan {

using ByteView = std::span<const std::uint8_t>;
using Bytes = std::vector<std::uint8_t>;

inline ByteView ViewOf(const Bytes& bytes) { return ByteView(bytes.data(), bytes.size()); }
inline ByteView ViewOf(std::string_view text) {
    return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace pellan
