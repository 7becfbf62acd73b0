#include "platform/host_directory.h"

#include "util/system_path.h"
#include "platform/module.h"

namespace pellan {

std::string MakeHostDirectoryCurrent() {
    std::string directory = DirectoryPart(platform::HostExecutablePath());
    if (!directory.empty()) platform::ChangeCurrentDirectory(directory);
    return directory;
}

}  // namespace pellan
