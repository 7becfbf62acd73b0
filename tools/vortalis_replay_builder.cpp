/*
 * Builds a Vortalis replay image: six 16-bit little-endian fields of the layout fill the 12-byte
 * record, and matchBytes filler bytes follow it, so an image is never shorter than 12 bytes.
 */
#include "tools/vortalis_replay_builder.h"

namespace pellan::samples {

namespace {
void PutU16(Bytes& image, std::size_t offset, std::uint16_t value) {
    image.at(offset) = std::uint8_t(value);
    image.at(offset + 1) = std::uint8_t(value >> 8);
}
}  // namespace

Bytes BuildVortalisReplay(const VortalisLayout& layout) {
    Bytes image(12 + layout.matchBytes);
    PutU16(image, 0, layout.p1Character);
    PutU16(image, 2, layout.p2Character);
    PutU16(image, 4, layout.marker);
    PutU16(image, 6, layout.stage);
    PutU16(image, 8, layout.p1Colour);
    PutU16(image, 10, layout.p2Colour);
    // Each filler byte is i * 31 + 7 cut to eight bits: byte 12 holds 379 - 256 = 123.
    for (std::size_t i = 12; i < image.size(); ++i) image[i] = std::uint8_t(i * 31 + 7);  // never read
    return image;
}

}  // namespace pellan::samples
