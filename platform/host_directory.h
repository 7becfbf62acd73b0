#pragma once
#include <string>

namespace pellan {

// Makes the directory of the host executable the process's current directory (several
// plug-ins do this when they are loaded) and gives it; empty when it cannot be found.
std::string MakeHostDirectoryCurrent();

}  // namespace pellan
