#pragma once
// Named little-endian loads and stores for fixed record layouts. A reader checks once with
// HasBytes that a record lies inside the data, then loads its fields by named offset.
#include <cstddef>
#include <cstdint>

#include "util/byte_view.h"

namespace pellan {

// True when count bytes starting at offset lie inside bytes. Written as
// "offset <= size && count <= size - offset" so that no sum can wrap, whatever the values.
constexpr bool HasBytes(ByteView bytes, std::size_t offset, std::size_t count) {
    return offset <= bytes.size() && count <= bytes.size() - offset;
}

// The loads below expect the caller to have checked HasBytes for the field.
inline std::uint8_t LoadU8(ByteView bytes, std::size_t offset) { return bytes[offset]; }

inline std::uint16_t LoadU16(ByteView bytes, std::size_t offset) {
    return std::uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::uint32_t LoadU32(ByteView bytes, std::size_t offset) {
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
           std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
}

inline void StoreU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}

inline void StoreU32(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
    at[2] = std::uint8_t(value >> 16);
    at[3] = std::uint8_t(value >> 24);
}

}  // namespace pellan
