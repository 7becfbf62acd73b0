#pragma once
// Calendar dates of files, in UTC.
#include <optional>
#include <string>

namespace pellan::platform {

struct CalendarDate {
    int year;
    int month;
    int day;
};

class FileReader;
// The calendar date of the last write of the replay at path, which `open` holds open, in UTC
// (no conversion to local time); none when it cannot be learnt. On Windows through an open of
// its own with read sharing only, so that a replay that another program is writing has no
// date; Linux has no sharing modes, and the open reader has the date.
std::optional<CalendarDate> LastWriteDateUtc(const std::string& path, const FileReader& open);

}  // namespace pellan::platform
