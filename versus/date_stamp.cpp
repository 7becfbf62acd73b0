#include "versus/date_stamp.h"

#include <cstdio>

namespace pellan {

std::string FormatDateStamp(int year, int month, int day) {
    char text[40];  // room for three ints of any value
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
    return text;
}

}  // namespace pellan
