#pragma once
// The name of the temporary file that a save writes beside a replay before it replaces the
// replay with it. It is short, so that a replay whose path is near the system's limit can still
// be saved (the temporary path is the folder and a few characters), and it says what it is, so
// that a user (or tvphost, which skips such files) knows it for the leftover of an interrupted
// save. It does not repeat the replay's name: that would lengthen the path by the whole name.
#include <cstdint>
#include <string>
#include <string_view>

namespace pellan::platform {

inline constexpr std::string_view kSaveTempPrefix = ".pellan-";
// The marker of the names that earlier versions gave, ".<replay name>.pellan-save-<number>":
// their leftovers are still known.
inline constexpr std::string_view kOldSaveTempMarker = ".pellan-save-";

// kSaveTempPrefix and the number in letters and digits (base 36), at least width of them.
inline std::string SaveTempName(std::uint32_t number, int width) {
    constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string digits;
    for (; number != 0 || int(digits.size()) < width; number /= 36) digits.insert(digits.begin(), kDigits[number % 36]);
    return std::string(kSaveTempPrefix) + digits;
}

inline bool IsSaveTempName(std::string_view fileName) {
    if (fileName.substr(0, kSaveTempPrefix.size()) == kSaveTempPrefix) return true;
    return !fileName.empty() && fileName.front() == '.' && fileName.find(kOldSaveTempMarker) != std::string_view::npos;
}

}  // namespace pellan::platform
