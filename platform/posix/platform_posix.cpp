// Linux backend of the platform layer: the same observable rules as the Win32 backend.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/native_path.h"
#include "platform/platform.h"
#include "platform/posix/profile_text.h"

namespace pellan::platform {

// A zero size asks for one byte, so an empty request still gets its own zero-filled block instead
// of depending on how calloc treats zero; FreeHostBuffer releases it.
char* AllocateHostBuffer(std::size_t size) { return static_cast<char*>(std::calloc(size ? size : 1, 1)); }
void FreeHostBuffer(char* buffer) { std::free(buffer); }

// Only a leading slash makes a path full; an empty path is not full.
bool IsFullPath(std::string_view path) { return !path.empty() && path.front() == '/'; }

// The date comes from the open reader, not from the path; a reader that is not open gives no date.
std::optional<CalendarDate> LastWriteDateUtc(const std::string&, const FileReader& open) {
    return open.IsOpen() ? open.LastWriteDate() : std::nullopt;
}

std::string ModulePath(ModuleHandle module) {
    Dl_info info{};
    // The handle is an address inside the plug-in (see LibraryEntry); dladdr names its file.
    if (module && ::dladdr(module, &info) && info.dli_fname) {
        char full[PATH_MAX];
        if (::realpath(info.dli_fname, full)) return full;
        return info.dli_fname;
    }
    return {};
}

std::string HostExecutablePath() {
    char buffer[PATH_MAX] = {};
    // readlink writes no terminating zero and here reads at most one byte less than the buffer, so
    // the string is built from the returned count; a failure or an empty result gives an empty
    // path.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, std::size_t(n)) : std::string();
}

std::string CurrentDirectory() {
    char buffer[PATH_MAX] = {};
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool ChangeCurrentDirectory(const std::string& directory) { return ::chdir(directory.c_str()) == 0; }

namespace {
// Reads the whole file as raw bytes; false when the file cannot be opened.
bool ReadTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
}  // namespace

int ReadProfileInt(const std::string& section, const std::string& key, int fallback, const std::string& path) {
    std::string text;
    // A missing or unreadable file, a missing key or an empty value all give fallback.
    if (!ReadTextFile(path, text)) return fallback;
    auto value = FindProfileValue(text, section, key);
    if (!value || value->empty()) return fallback;
    return LeadingProfileNumber(*value);
}

bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& path) {
    std::string text;
    struct stat st;
    // An existing file that cannot be read stops the write, so its other settings are never
    // replaced by a file that holds only this one; a missing file starts from an empty text.
    if (::stat(path.c_str(), &st) == 0 && !ReadTextFile(path, text)) return false;
    PieceList contents;
    contents.Add(ViewOf(SetProfileValue(text, section, key, value)));
    return ReplaceFileContents(path, nullptr, contents);
}

}  // namespace pellan::platform
