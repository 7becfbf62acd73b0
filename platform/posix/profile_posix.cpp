// Private-profile settings on Linux: the rules of the Windows calls (profile_text.h), the file
// read whole and written through the one safe replace.
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/files.h"
#include "platform/posix/profile_text.h"
#include "platform/profile.h"

namespace pellan::platform {

namespace {
bool ReadTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
}  // namespace

int ReadProfileInt(const std::string& section, const std::string& key, int fallback, const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) return fallback;
    auto value = FindProfileValue(text, section, key);
    if (!value || value->empty()) return fallback;
    return LeadingProfileNumber(*value);
}

bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& path) {
    std::string text;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !ReadTextFile(path, text)) return false;
    PieceList contents;
    contents.Add(ViewOf(SetProfileValue(text, section, key, value)));
    return ReplaceFileContents(path, nullptr, contents);
}

}  // namespace pellan::platform
