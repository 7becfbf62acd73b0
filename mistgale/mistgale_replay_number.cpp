/*
 * Gets the game's replay number from a file name of the form "replay" + three digits + ".rep" and
 * formats it for the number column.
 */
#include "mistgale/mistgale_replay_number.h"

#include <cstdio>

#include "util/system_path.h"

namespace pellan {

namespace {
constexpr std::string_view kPrefix = "replay";
constexpr std::string_view kSuffix = ".rep";
constexpr std::size_t kDigits = 3;
// The length is 6 + 3 + 4 = 13. Any other length is rejected first, so no substring taken later
// runs past the end.
constexpr std::size_t kNameLength = kPrefix.size() + kDigits + kSuffix.size();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<int> MistgaleReplayNumber(std::string_view path) {
    std::string_view name = FileNamePart(path);
    if (name.size() != kNameLength || !EqualsIgnoringCase(name.substr(0, kPrefix.size()), kPrefix) ||
        !EqualsIgnoringCase(name.substr(kNameLength - kSuffix.size()), kSuffix))
        return std::nullopt;
    int number = 0;
    for (char c : name.substr(kPrefix.size(), kDigits)) {
        if (!IsDigit(c)) return std::nullopt;
        // For "replay042.rep", the number goes 0, then 4, then 42.
        number = number * 10 + (c - '0');
    }
    return number;
}

std::string MistgaleReplayNumberText(std::string_view path) {
    std::optional<int> number = MistgaleReplayNumber(path);
    if (!number) return "User";
    char text[8];
    // Zero padding puts leading zeros back, so 42 shows as "042". Three digits give at most 999,
    // which fits the buffer.
    std::snprintf(text, sizeof text, "%03d", *number);
    return text;
}

}  // namespace pellan
