#include "versus/date_stamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "frame/versus_files.h"
#include "tests/support/test_support.h"
#include "tools/sample_set.h"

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

// The stamp is the UTC date of the last write: a machine whose zone lies 14 hours ahead of UTC
// or 12 hours behind it must not move a write near midnight to another day.
TEST(FileDateStamp, UtcDateWhateverTheTimeZone) {
    testing::TempDir dir;
    const std::string path = dir.WriteText("replay.rep", "x");
    struct Case {
        std::int64_t lastWrite;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {samples::UtcSeconds(2005, 1, 31, 23, 30), "2005/01/31"},
        {samples::UtcSeconds(2005, 2, 1, 0, 30), "2005/02/01"},
        {samples::UtcSeconds(2004, 2, 29, 23, 59), "2004/02/29"},
    };
    {
        testing::ScopedVariable timeZone("TZ", nullptr);
        for (const char* zone : {"XXX-14", "XXX+12", "UTC0"}) {
            timeZone.Set(zone);
            ::tzset();
            for (const Case& c : cases) {
                ASSERT_TRUE(samples::SetLastWriteUtc(path, c.lastWrite));
                platform::FileReader open;
                ASSERT_TRUE(open.Open(path));
                EXPECT_EQ(FileDateStamp(open), c.expected) << "TZ " << zone;
            }
        }
    }
    ::tzset();
    platform::FileReader closed;
    EXPECT_EQ(FileDateStamp(closed), "") << "a file that is not open has no stamp";
}

}  // namespace
}  // namespace pellan
