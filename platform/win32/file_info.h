#pragma once
// What the Windows file code learns of a file from its handle, shared by reading, saving and the
// deletion of unused empty files. Private to platform/win32.
#include <windows.h>

#include <cstdint>

#include "platform/files.h"

namespace pellan::platform {

// 100-nanosecond units since 1601, as file times count.
inline std::uint64_t Ticks(const FILETIME& time) {
    return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

inline FILETIME FileTimeOf(std::int64_t ticks) {
    FILETIME time;
    time.dwLowDateTime = DWORD(std::uint64_t(ticks));
    time.dwHighDateTime = DWORD(std::uint64_t(ticks) >> 32);
    return time;
}

inline FileIdentity IdentityFrom(const BY_HANDLE_FILE_INFORMATION& info) {
    FileIdentity identity;
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    identity.lastWrite = std::int64_t(Ticks(info.ftLastWriteTime));
    return identity;
}

}  // namespace pellan::platform
