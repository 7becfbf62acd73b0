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
// The calendar date of the last write of the replay that `open` holds open, in UTC (no
// conversion to local time), as its open learnt it from the handle; none when the reader is not
// open or the date could not be learnt. No second open: one that denied write sharing, even for
// a moment, could make a game's own open for writing fail while it saves the replay.
std::optional<CalendarDate> LastWriteDateUtc(const FileReader& open);

}  // namespace pellan::platform
