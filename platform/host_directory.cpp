#include "platform/host_directory.h"

#include "platform/native_path.h"
#include "platform/platform.h"

namespace pellan {

std::string MakeHostDirectoryCurrent() {
    std::string directory = DirectoryPart(platform::HostExecutablePath());
    if (!directory.empty()) platform::ChangeCurrentDirectory(directory);
    return directory;
}

}  // namespace pellan
