/*
 * Checks HasBytes at a view's edges, with sums that would wrap a size_t, and the little-endian
 * loads and stores, each stored value read back through the view.
 */
#include "util/byte_load.h"

#include <gtest/gtest.h>

#include <limits>

namespace pellan {
namespace {

TEST(ByteLoad, HasBytesAtTheEdges) {
    const std::uint8_t data[8] = {};
    const ByteView view(data, sizeof data);
    // With {kMax, 2}, kMax + 2 wraps to 1, so a check that added offset and count before comparing
    // with 8 would accept it.
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    struct Case {
        std::size_t offset, count;
        bool inside;
    } cases[] = {
        {0, 0, true},          {0, 8, true},           {8, 0, true},  {7, 1, true},
        {0, 9, false},         {8, 1, false},          {9, 0, false}, {1, 8, false},
        {0xFFFFFFFF, 1, false}, {1, 0xFFFFFFFF, false}, {kMax, 2, false}, {2, kMax, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasBytes(view, c.offset, c.count), c.inside) << c.offset << " + " << c.count;
    EXPECT_TRUE(HasBytes(ByteView(), 0, 0));
    EXPECT_FALSE(HasBytes(ByteView(), 0, 1));
}

TEST(ByteLoad, LittleEndianLoadsAndStores) {
    std::uint8_t data[7] = {0xFF, 0x01, 0x02, 0x03, 0x84, 0, 0};
    const ByteView view(data, sizeof data);
    EXPECT_EQ(LoadU8(view, 0), 0xFFu);
    EXPECT_EQ(LoadU16(view, 0), 0x01FFu);
    EXPECT_EQ(LoadU16(view, 3), 0x8403u);
    // Reads bytes 1 to 4, which are 01 02 03 84, lowest first, giving 0x84030201 with its top bit
    // set and no sign extension.
    EXPECT_EQ(LoadU32(view, 1), 0x84030201u);
    StoreU16(data + 5, 0xBEEF);
    EXPECT_EQ(LoadU16(view, 5), 0xBEEFu);
    StoreU32(data + 1, 0xFEDCBA98u);
    EXPECT_EQ(LoadU32(view, 1), 0xFEDCBA98u);
}

}  // namespace
}  // namespace pellan
