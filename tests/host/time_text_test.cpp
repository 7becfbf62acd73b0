// The time tvphost shows for a file's last write is written digit by digit; it must be the text
// that snprintf's "%04d/%02d/%02d %02d:%02d:%02d" makes of the same fields, also for numbers
// outside their calendar range (a stamp far from now, a field a broken clock gives), where the
// padding, the minus sign and the widest numbers differ.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include "host/file_system.h"

namespace pellan::testing {
namespace {

std::string PrintedTime(const std::tm& t) {
    char text[128];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

TEST(FormatTime, IsThePrintedTime) {
    // tm_year and tm_mon as the fields hold them (the text adds 1900 and 1); none overflows there.
    const int years[] = {124, 0, 99, 100, -1, -1899, -1900, -1901, -2900, 8099, 8100, 98100, INT_MAX - 1900, INT_MIN,
                         INT_MIN + 1};
    const int months[] = {0, 8, 9, 11, -1, -2, -11, 98, 99, INT_MAX - 1, INT_MIN};
    const int others[] = {0, 1, 5, 9, 10, 59, 99, 100, 999, 1000, 12345, INT_MAX, -1, -9, -10, -99, -100, INT_MIN + 1,
                          INT_MIN};
    std::mt19937 random(20261213);
    auto pick = [&random](const auto& values) { return values[random() % std::size(values)]; };
    for (int round = 0; round < 3000; ++round) {
        std::tm t{};
        t.tm_year = pick(years);
        t.tm_mon = pick(months);
        t.tm_mday = pick(others);
        t.tm_hour = pick(others);
        t.tm_min = pick(others);
        t.tm_sec = pick(others);
        std::string text = "what a reused buffer held before, longer than a time";
        host::FormatTime(t, text);
        ASSERT_EQ(text, PrintedTime(t)) << "round " << round;
    }
}

}  // namespace
}  // namespace pellan::testing
