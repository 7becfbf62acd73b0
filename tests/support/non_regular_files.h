#pragma once
// Linux only: files that are not regular files, each under a replay's name in a folder of its
// own, for the tests that check that no export waits on, reads or deletes them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pellan::testing {

struct NonRegularFile {
    std::string what;
    std::string path;
};

// A FIFO, a bound and listening Unix socket, symbolic links to /dev/null and /dev/zero, and,
// when the tests run as root and /proc/kmsg exists, a symbolic link to /proc/kmsg (whose
// reads wait for kernel messages): each named `name` in a new folder below root. The socket
// stays bound while this object lives. A file that cannot be made fails the test.
class NonRegularFiles {
public:
    NonRegularFiles(const std::filesystem::path& root, std::string_view name);
    ~NonRegularFiles();
    NonRegularFiles(const NonRegularFiles&) = delete;
    NonRegularFiles& operator=(const NonRegularFiles&) = delete;

    const std::vector<NonRegularFile>& All() const { return files_; }

private:
    std::vector<NonRegularFile> files_;
    int socket_ = -1;
};

}  // namespace pellan::testing
