#pragma once
// A file's identity as the Linux file code learns it from a stat (platform/files.h): device,
// inode, size and last write to the nanosecond. Private to the platform layer.
#include <sys/stat.h>

#include "platform/files.h"

namespace pellan::platform {

inline FileIdentity IdentityFrom(const struct stat& st) {
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
                        std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace pellan::platform
