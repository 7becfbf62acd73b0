#pragma once
// Makes every write of this process past limit bytes of a file fail (EFBIG, with SIGXFSZ
// ignored) for as long as it lives: a save then breaks off half way through the new file.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace pellan::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = rlim_t(limit);
        active_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return active_; }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

}  // namespace pellan::testing
