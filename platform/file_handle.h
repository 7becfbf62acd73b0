#pragma once
// The four calls on an open file that FileReader is built from, one set per system
// (posix/files_posix.cpp, win32/files_win32.cpp). Private to the platform layer.
#include <cstdint>
#include <optional>
#include <string>

namespace pellan::platform::file_handle {

inline constexpr std::intptr_t kNoHandle = -1;

// Opens a regular file for reading with the sharing of a plain open for reading; kNoHandle on
// failure and for anything else (a folder, pipe, socket or device, also behind a link), which
// is never waited for or read.
std::intptr_t OpenForReading(const std::string& path);
void Close(std::intptr_t handle);
// One read of up to count bytes at offset: the count read (0 at the end of the file), or -1
// when the read fails (a folder, a device error). A read of a regular file that returns
// fewer bytes than asked has met the end of the file.
std::int64_t ReadSome(std::intptr_t handle, std::uint64_t offset, void* out, std::uint32_t count);
// The size of the regular file behind the handle; none for a folder or another kind of file.
std::optional<std::uint64_t> RegularFileSize(std::intptr_t handle);

}  // namespace pellan::platform::file_handle
