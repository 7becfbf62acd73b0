/*
 * Makes a FIFO, a listening Unix socket and symbolic links to device files. Each has the same name
 * but sits in its own folder below root, and each is recorded with a description of what it is. A
 * setup failure is reported through GoogleTest and does not stop the other files from being made.
 * The socket's descriptor is held until destruction so that the socket stays bound.
 */
#include "tests/support/non_regular_files.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

namespace pellan::testing {

namespace fs = std::filesystem;

namespace {

// A folder per kind lets every file share the same name; an existing folder reports no error.
std::string InFolderOfItsOwn(const fs::path& root, std::string_view folder, std::string_view name) {
    std::error_code error;
    fs::create_directories(root / std::string(folder), error);
    EXPECT_FALSE(error) << error.message();
    return (root / std::string(folder) / std::string(name)).string();
}

// A Unix socket bound at path and listening; -1 (and a failure) when it cannot be made.
int ListeningSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the path and its NUL, hence the >= test.
    if (path.size() >= sizeof address.sun_path) {
        ADD_FAILURE() << "socket path too long: " << path;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // When bind or listen fails, fd stays open until the close below.
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 1) == 0)
        return fd;
    ADD_FAILURE() << "no socket at " << path << ": " << std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return -1;
}

}  // namespace

NonRegularFiles::NonRegularFiles(const fs::path& root, std::string_view name) {
    std::string fifo = InFolderOfItsOwn(root, "fifo", name);
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0) << fifo << ": " << std::strerror(errno);
    files_.push_back({"a FIFO", fifo});

    std::string socket = InFolderOfItsOwn(root, "socket", name);
    socket_ = ListeningSocket(socket);
    files_.push_back({"a listening Unix socket", socket});

    struct Link {
        const char* what;
        const char* folder;
        const char* target;
    };
    std::vector<Link> links = {{"a link to /dev/null", "null", "/dev/null"}, {"a link to /dev/zero", "zero", "/dev/zero"}};
    // /proc/kmsg is linked only for root and only when it exists, since its reads wait for kernel
    // messages.
    if (::geteuid() == 0 && ::access("/proc/kmsg", F_OK) == 0)
        links.push_back({"a link to /proc/kmsg", "kmsg", "/proc/kmsg"});
    for (const Link& link : links) {
        std::string path = InFolderOfItsOwn(root, link.folder, name);
        EXPECT_EQ(::symlink(link.target, path.c_str()), 0) << path << ": " << std::strerror(errno);
        files_.push_back({link.what, path});
    }
}

NonRegularFiles::~NonRegularFiles() {
    // Closing the descriptor leaves the socket file in its folder.
    if (socket_ >= 0) ::close(socket_);
}

}  // namespace pellan::testing
