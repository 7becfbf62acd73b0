// The plug-in's file, the host executable and the current directory on Windows. Paths are ANSI
// (code page 932).
#include <windows.h>

#include "platform/module.h"

namespace pellan::platform {

// The longest path the system hands out (with the "\\?\" prefix).
constexpr DWORD kLongestPath = 32768;

std::string ModulePath(ModuleHandle module) {
    // A path that fills the buffer may have been cut short (the call then answers the buffer's
    // size): it is asked again with a larger buffer, never taken cut.
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        DWORD n = GetModuleFileNameA(static_cast<HMODULE>(module), buffer.data(), DWORD(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) return buffer.substr(0, n);
        if (buffer.size() >= kLongestPath) return {};
        buffer.assign(buffer.size() * 2, '\0');
    }
}

std::string HostExecutablePath() { return ModulePath(nullptr); }

std::string CurrentDirectory() {
    char buffer[MAX_PATH + 1] = {};
    DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

bool ChangeCurrentDirectory(const std::string& directory) { return SetCurrentDirectoryA(directory.c_str()) != 0; }

}  // namespace pellan::platform
