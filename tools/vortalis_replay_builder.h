#pragma once
// Builds Vortalis ".rep" images: the 12-byte match record (six 16-bit little-endian fields)
// and match data behind it. The layout is written out here by number, apart from the record
// code it tests.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pellan::samples {

using Bytes = std::vector<std::uint8_t>;

struct VortalisLayout {
    std::uint16_t p1Character = 0, p2Character = 1;
    std::uint16_t marker = 104;
    std::uint16_t stage = 0;
    std::uint16_t p1Colour = 0, p2Colour = 0;
    std::size_t matchBytes = 64;  // match data behind the record
};

Bytes BuildVortalisReplay(const VortalisLayout& layout);

}  // namespace pellan::samples
