#pragma once
// Private-profile settings (the plug-ins' .ini file): GetPrivateProfileIntA and
// WritePrivateProfileStringA on Windows, a reader and writer with the same rules on Linux.
#include <string>

namespace pellan::platform {

// Sections and keys are compared without regard to case. ReadProfileInt gives the leading number of the value, or fallback when the file, section
// or key is missing or the value is empty. WriteProfileValue creates what is missing and
// keeps every other section and key.
int ReadProfileInt(const std::string& section, const std::string& key, int fallback, const std::string& path);
bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& path);

}  // namespace pellan::platform
