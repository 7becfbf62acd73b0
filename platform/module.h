#pragma once
// Where the code runs: the plug-in's own file, the host executable, the current directory.
#include <string>

namespace pellan::platform {

// Names the loaded plug-in: its HMODULE on Windows; on Linux any address inside the shared
// object, which dladdr maps to its file.
using ModuleHandle = void*;

std::string ModulePath(ModuleHandle module);  // full path of the plug-in file itself
std::string HostExecutablePath();
std::string CurrentDirectory();
bool ChangeCurrentDirectory(const std::string& directory);

}  // namespace pellan::platform
