// The plug-in's file, the host executable and the current directory on Linux.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/module.h"

namespace pellan::platform {

std::string ModulePath(ModuleHandle module) {
    Dl_info info{};
    // The handle is an address inside the plug-in; dladdr names its file.
    if (module && ::dladdr(module, &info) && info.dli_fname) {
        char full[PATH_MAX];
        if (::realpath(info.dli_fname, full)) return full;
        return info.dli_fname;
    }
    return {};
}

std::string HostExecutablePath() {
    char buffer[PATH_MAX] = {};
    // readlink cuts a target that does not fit without saying so: a result that fills the
    // buffer may be cut and is no path.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    return n > 0 && std::size_t(n) < sizeof buffer ? std::string(buffer, std::size_t(n)) : std::string();
}

std::string CurrentDirectory() {
    char buffer[PATH_MAX] = {};
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool ChangeCurrentDirectory(const std::string& directory) { return ::chdir(directory.c_str()) == 0; }

}  // namespace pellan::platform
