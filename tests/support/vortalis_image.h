#pragma once
// A Vortalis replay for the tests of Skarn's edit dialog: the 12-byte header (six unsigned
// 16-bit little-endian values, written out here by number) followed by match data whose bytes
// all differ, so that any byte the dialog should not touch shows when it moves or changes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pellan::testing {

struct VortalisImageLayout {
    std::uint16_t p1Character = 3, p2Character = 23, marker = 104, stage = 22, p1Colour = 0, p2Colour = 5;
    std::size_t matchBytes = 28;
};

inline std::vector<std::uint8_t> VortalisImage(const VortalisImageLayout& layout) {
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t value : {layout.p1Character, layout.p2Character, layout.marker, layout.stage, layout.p1Colour, layout.p2Colour}) {
        bytes.push_back(std::uint8_t(value & 0xFF));
        bytes.push_back(std::uint8_t(value >> 8));
    }
    for (std::size_t i = 0; i < layout.matchBytes; ++i) bytes.push_back(std::uint8_t(0xA0 + i));
    return bytes;
}

}  // namespace pellan::testing
