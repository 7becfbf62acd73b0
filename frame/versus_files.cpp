/*
 * Reads what the versus plug-ins need beyond the replay's bytes: the version table beside the
 * plug-in, a replay's last-write date as a stamp, and the deletion of empty replays.
 */
#include "frame/versus_files.h"

#include <optional>

#include "platform/dates.h"
#include "platform/files.h"
#include "platform/module.h"
#include "util/system_path.h"
#include "versus/date_stamp.h"

namespace pellan {

VersionTable LoadVersionTable(platform::ModuleHandle module, std::string_view fileName) {
    const std::string modulePath = platform::ModulePath(module);
    Bytes bytes;
    if (modulePath.empty() || !platform::ReadWholeFile(SystemPathBeside(modulePath, fileName), bytes, kLargestVersionFile))
        return {};
    return ParseVersionTable(ViewOf(bytes));
}

std::string FileDateStamp(const platform::FileReader& open) {
    std::optional<platform::CalendarDate> date = platform::LastWriteDateUtc(open);
    // A date that cannot be learnt gives the empty stamp, which VersionOf still passes to
    // LookupVersion.
    return date ? FormatDateStamp(date->year, date->month, date->day) : std::string();
}

void DeleteZeroByteReplay(const std::string& path) {
    if (HasVersusReplayExtension(path)) platform::DeleteUnusedEmptyFile(path);
}

}  // namespace pellan
