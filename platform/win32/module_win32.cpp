// The plug-in's file, the host executable and the current directory on Windows. Paths are ANSI
// (code page 932).
#include <windows.h>

#include "platform/module.h"

namespace pellan::platform {

std::string ModulePath(ModuleHandle module) {
    char buffer[520] = {};
    DWORD n = GetModuleFileNameA(static_cast<HMODULE>(module), buffer, sizeof buffer - 1);
    return std::string(buffer, n);
}

std::string HostExecutablePath() { return ModulePath(nullptr); }

std::string CurrentDirectory() {
    char buffer[MAX_PATH + 1] = {};
    DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

bool ChangeCurrentDirectory(const std::string& directory) { return SetCurrentDirectoryA(directory.c_str()) != 0; }

}  // namespace pellan::platform
