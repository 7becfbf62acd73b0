#pragma once
// The name of the temporary file that a save writes beside a replay before it replaces the
// replay with it. It says what it is, so that a user (or tvphost, which skips such files)
// knows it for the leftover of an interrupted save.
#include <string>
#include <string_view>

namespace pellan::platform {

inline constexpr std::string_view kSaveTempMarker = ".pellan-save-";

// "." + replay name + marker; the caller appends a unique suffix.
inline std::string SaveTempPrefix(std::string_view replayName) {
    std::string prefix(".");
    prefix.append(replayName).append(kSaveTempMarker);
    return prefix;
}

inline bool IsSaveTempName(std::string_view fileName) {
    return !fileName.empty() && fileName.front() == '.' && fileName.find(kSaveTempMarker) != std::string_view::npos;
}

}  // namespace pellan::platform
