// Win32 backend of the platform layer. Paths and texts are ANSI (code page 932).
#include <windows.h>

#include <string>

#include "platform/native_path.h"
#include "platform/platform.h"

namespace pellan::platform {

char* AllocateHostBuffer(std::size_t size) {
    return static_cast<char*>(LocalAlloc(LMEM_ZEROINIT, size ? size : 1));
}

void FreeHostBuffer(char* buffer) {
    if (buffer != nullptr) LocalFree(buffer);
}

bool IsFullPath(std::string_view path) {
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return true;
    // A plug-in loaded from a network share: prefixing it would give no usable path.
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

namespace {
// Read access, read sharing only: a file that another program is writing cannot be opened.
HANDLE OpenForReading(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}
}  // namespace

std::optional<CalendarDate> LastWriteDateUtc(const std::string& path, const FileReader&) {
    HANDLE file = OpenForReading(path);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    FILETIME lastWrite{};
    bool known = GetFileTime(file, nullptr, nullptr, &lastWrite) != 0;
    CloseHandle(file);
    SYSTEMTIME utc{};
    if (!known || !FileTimeToSystemTime(&lastWrite, &utc)) return std::nullopt;  // the file time is UTC already
    return CalendarDate{utc.wYear, utc.wMonth, utc.wDay};
}

std::string ModulePath(ModuleHandle module) {
    char buffer[520] = {};
    DWORD n = GetModuleFileNameA(static_cast<HMODULE>(module), buffer, sizeof buffer - 1);
    return std::string(buffer, n);
}

std::string HostExecutablePath() { return ModulePath(nullptr); }

std::string CurrentDirectory() {
    char buffer[MAX_PATH + 1] = {};
    DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

bool ChangeCurrentDirectory(const std::string& directory) { return SetCurrentDirectoryA(directory.c_str()) != 0; }

int ReadProfileInt(const std::string& section, const std::string& key, int fallback, const std::string& path) {
    return int(GetPrivateProfileIntA(section.c_str(), key.c_str(), fallback, path.c_str()));
}

bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& path) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != 0;
}

}  // namespace pellan::platform
