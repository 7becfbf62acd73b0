// File dates on Windows, through an open of their own. Paths are ANSI (code page 932).
#include <windows.h>

#include "platform/dates.h"

namespace pellan::platform {

namespace {
// Read access, read sharing only: a file that another program is writing cannot be opened.
HANDLE OpenForReading(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}
}  // namespace

std::optional<CalendarDate> LastWriteDateUtc(const std::string& path, const FileReader&) {
    HANDLE file = OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    FILETIME lastWrite{};
    bool known = GetFileTime(file, nullptr, nullptr, &lastWrite) != 0;
    CloseHandle(file);
    SYSTEMTIME utc{};
    if (!known || !FileTimeToSystemTime(&lastWrite, &utc)) return std::nullopt;  // the file time is UTC already
    return CalendarDate{utc.wYear, utc.wMonth, utc.wDay};
}

}  // namespace pellan::platform
