#pragma once
// The date stamp of a replay: the calendar date of its last write in UTC as "YYYY/MM/DD",
// the form in which the version file writes its keys. Reading the file time is the
// platform's; a file that cannot be opened has the empty stamp.
#include <string>

namespace pellan {

// "%04d/%02d/%02d" of year, month and day.
std::string FormatDateStamp(int year, int month, int day);

}  // namespace pellan
