// Private-profile settings on Linux: the rules of the Windows calls (profile_text.h), the file
// read whole and written through the one safe replace.
#include <sys/stat.h>

#include <cstdint>

#include "platform/files.h"
#include "platform/posix/profile_text.h"
#include "platform/profile.h"

namespace pellan::platform {

namespace {
// The whole settings file; an empty file is an empty text. Read through the one file reader, so
// that a folder, pipe or device in the file's place is refused (false), not read or waited on,
// and a failed read is a failure, never an exception.
bool ReadTextFile(const std::string& path, std::string& out) {
    FileReader file;
    if (!file.Open(path, 0) || file.Size() > kLargestReplay) return false;
    Bytes bytes;
    if (file.Size() > 0 && !file.AppendRange(0, std::uint32_t(file.Size()), bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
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
