#pragma once
// The calls on an open file that FileReader is built from, one set per system
// (posix/files_posix.cpp, win32/files_win32.cpp). Private to the platform layer.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dates.h"
#include "platform/files.h"

namespace pellan::platform::file_handle {

inline constexpr std::intptr_t kNoHandle = -1;

// What the open learns of the file from its handle. The last write's date is worked out from
// lastWriteStamp only when it is asked for (CalendarDateOf): only the versus games show it.
struct OpenedFile {
    std::uint64_t size = 0;
    std::int64_t lastWriteStamp = 0;  // the system's own: seconds since 1970 (Linux), file time ticks (Windows)
    FileIdentity identity;
};

// Opens a regular file for reading with the sharing of a plain open for reading, without
// waiting (a pipe whose writer is missing would block a plain open), and learns its size and
// date. Anything that is not a regular file, also behind a symbolic link, is closed again and
// refused. kNoHandle on failure.
std::intptr_t OpenForReading(const char* path, OpenedFile& opened);
// The UTC date of a lastWriteStamp; none when the system cannot say it.
std::optional<CalendarDate> CalendarDateOf(std::int64_t lastWriteStamp);
void Close(std::intptr_t handle);
// One read of up to count bytes at offset: the count read (0 at the end of the file), or -1
// when the read fails.
std::int64_t ReadSome(std::intptr_t handle, std::uint64_t offset, void* out, std::uint32_t count);

}  // namespace pellan::platform::file_handle
