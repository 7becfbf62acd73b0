// Private-profile settings on Windows: the system's own calls. Texts are ANSI (code page 932).
#include <windows.h>

#include "platform/profile.h"

namespace pellan::platform {

int ReadProfileInt(const std::string& section, const std::string& key, int fallback, const std::string& path) {
    return int(GetPrivateProfileIntA(section.c_str(), key.c_str(), fallback, path.c_str()));
}

bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& path) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != 0;
}

}  // namespace pellan::platform
