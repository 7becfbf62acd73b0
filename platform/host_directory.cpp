#include "platform/host_directory.h"

#include "util/system_path.h"
#include "platform/module.h"

namespace pellan {

std::string MakeHostDirectoryCurrent() {
    // A host in the root folder has the root as its directory ("C:\", not "C:", which is the
    // current folder of drive C).
    std::string directory = SystemDirectoryPart(platform::HostExecutablePath());
    if (!directory.empty()) platform::ChangeCurrentDirectory(directory);
    return directory;
}

}  // namespace pellan
