#pragma once
// Linux only: files that are not regular files, each under a replay's name in a folder of its
// own, for the tests that check that no export waits on, reads or deletes them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pellan::testing {

struct SpecialFile {
    std::string what;
    std::string path;
};

// A FIFO, a bound and listening Unix socket, symbolic links to /dev/null and /dev/zero, and,
// when the tests run as root and /proc/kmsg exists, a symbolic link to /proc/kmsg (whose
// reads wait for kernel messages): each named `name` in a new folder below root. The socket
// stays bound while this object lives. A file that cannot be made fails the test.
class SpecialFiles {
public:
    SpecialFiles(const std::filesystem::path& root, std::string_view name);
    ~SpecialFiles();
    SpecialFiles(const SpecialFiles&) = delete;
    SpecialFiles& operator=(const SpecialFiles&) = delete;

    const std::vector<SpecialFile>& All() const { return files_; }

private:
    std::vector<SpecialFile> files_;
    int socket_ = -1;
};

}  // namespace pellan::testing
