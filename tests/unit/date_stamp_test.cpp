#include "versus/date_stamp.h"

#include <gtest/gtest.h>

#include <vector>

namespace pellan {
namespace {

struct StampCase {
    int year, month, day;
    std::string expected;
};

TEST(FormatDateStamp, ZeroPaddedLikeTheVersionKeys) {
    const std::vector<StampCase> cases = {
        {2005, 1, 31, "2005/01/31"},
        {99, 12, 1, "0099/12/01"},
        {1601, 1, 1, "1601/01/01"},      // the earliest Windows file time
        {30827, 12, 31, "30827/12/31"},  // the latest: the year takes five digits
    };
    for (const StampCase& c : cases) EXPECT_EQ(FormatDateStamp(c.year, c.month, c.day), c.expected);
}

}  // namespace
}  // namespace pellan
