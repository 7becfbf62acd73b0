// File dates on Linux: the open reader learnt the last write from its descriptor.
#include "platform/dates.h"
#include "platform/files.h"

namespace pellan::platform {

std::optional<CalendarDate> LastWriteDateUtc(const std::string&, const FileReader& open) {
    return open.IsOpen() ? open.LastWriteDate() : std::nullopt;
}

}  // namespace pellan::platform
