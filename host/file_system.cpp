#include "host/file_system.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#endif
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "util/system_path.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/save_temp_name.h"

namespace pellan::host {

namespace {

std::string FormatTime(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

// The leading bytes of a file to be listed: exactly count of them, or none.
std::vector<std::uint8_t> LeadingBytes(const std::string& path, std::uint32_t count) {
    std::vector<std::uint8_t> bytes(count);
    platform::FileReader reader;
    if (count == 0 || !reader.Open(path, count) || !reader.ReadAt(0, bytes.data(), count)) return {};
    return bytes;
}

}  // namespace

FileHead ReadFileHead(const std::string& path, std::size_t maxBytes) {
    FileHead head{FactsOf(path), {}};
    if (!head.facts.exists || head.facts.isDirectory) return head;
    // Sized by the file, so that the reader's one read ahead holds them all.
    std::uint64_t count = std::min<std::uint64_t>({maxBytes, head.facts.size, platform::kReadAheadBytes});
    head.leading = LeadingBytes(path, std::uint32_t(count));
    return head;
}

std::string ProgramFolder() { return SystemDirectoryPart(platform::HostExecutablePath()); }

bool WriteNewFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return (std::fclose(file) == 0) && written;
}

#ifdef _WIN32
FileFacts FactsOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info)) return {};
    FileFacts facts;
    facts.exists = true;
    facts.isDirectory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    FILETIME local;
    SYSTEMTIME st;
    if (FileTimeToLocalFileTime(&info.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &st)) {
        std::tm t{};
        t.tm_year = st.wYear - 1900, t.tm_mon = st.wMonth - 1, t.tm_mday = st.wDay;
        t.tm_hour = st.wHour, t.tm_min = st.wMinute, t.tm_sec = st.wSecond;
        facts.lastWrite = FormatTime(t);
    }
    return facts;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(SystemPathInFolder(folder, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !platform::IsSaveTempName(found.cFileName))
            files.push_back(SystemPathInFolder(folder, found.cFileName));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(files.begin(), files.end());
    return files;
}

std::string AbsolutePath(const std::string& path) {
    char buffer[MAX_PATH * 2] = {};
    DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : path;
}

bool MakeFolder(const std::string& path) {
    return CreateDirectoryA(path.c_str(), nullptr) || FactsOf(path).isDirectory;
}
#else
FileFacts FactsOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    FileFacts facts;
    facts.exists = true;
    facts.isDirectory = S_ISDIR(st.st_mode);
    facts.size = std::uint64_t(st.st_size);
    std::tm t{};
    if (localtime_r(&st.st_mtime, &t)) facts.lastWrite = FormatTime(t);
    return facts;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return files;
    while (dirent* entry = ::readdir(dir)) {
        if (platform::IsSaveTempName(entry->d_name)) continue;
        std::string path = SystemPathInFolder(folder, entry->d_name);
        // The folder's entry says what most files are; a link or an unknown type is asked.
        struct stat st;
        bool regular = entry->d_type == DT_REG ||
                       ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) && ::stat(path.c_str(), &st) == 0 &&
                        S_ISREG(st.st_mode));
        if (regular) files.push_back(path);
    }
    ::closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

std::string AbsolutePath(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 || FactsOf(path).isDirectory; }
#endif

}  // namespace pellan::host
