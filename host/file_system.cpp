#include "host/file_system.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#endif
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/save_temp_name.h"

namespace pellan::host {

namespace {
bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}
std::string FormatTime(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}
}  // namespace

std::string BaseName(const std::string& path) {
    // Walked from the start so that a separator byte inside a double-byte character is skipped.
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
#ifdef _WIN32
        if (IsDBCSLeadByteEx(932, BYTE(path[i])) && i + 1 < path.size()) {
            ++i;
            continue;
        }
#endif
        if (IsSeparator(path[i])) start = i + 1;
    }
    return path.substr(start);
}

std::string ParentFolder(const std::string& path) {
    std::string name = BaseName(path);
    std::string parent = path.substr(0, path.size() - name.size());
    if (parent.size() > 1 && IsSeparator(parent.back())) parent.pop_back();
    return parent;
}

#ifdef _WIN32
namespace {
// The facts of a path (GetFileAttributesExA) and of an open handle (GetFileInformationByHandle)
// come in the same fields.
template <typename Info>
FileFacts FactsFrom(const Info& info) {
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
}  // namespace

FileFacts FactsOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return {};
    return FactsFrom(data);
}

FileHead ReadFileHead(const std::string& path, std::size_t maxBytes) {
    FileHead head;
    // The sharing of a plain open for reading: nobody else is kept from the file meanwhile.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return head;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(file, &info)) {
        head.facts = FactsFrom(info);
        head.leading.resize(std::size_t(std::min<std::uint64_t>(maxBytes, head.facts.size)));
        DWORD got = 0, n = 0;
        while (got < head.leading.size() &&
               ReadFile(file, head.leading.data() + got, DWORD(head.leading.size() - got), &n, nullptr) && n > 0)
            got += n;
        head.leading.resize(got);
    }
    CloseHandle(file);
    return head;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !platform::IsSaveTempName(found.cFileName))
            files.push_back(folder + "\\" + found.cFileName);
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

std::string ProgramFolder() {
    char buffer[MAX_PATH * 2] = {};
    DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    return ParentFolder(std::string(buffer, n));
}
#else
namespace {
FileFacts FactsFrom(const struct stat& st) {
    FileFacts facts;
    facts.exists = true;
    facts.isDirectory = S_ISDIR(st.st_mode);
    facts.size = std::uint64_t(st.st_size);
    std::tm t{};
    if (localtime_r(&st.st_mtime, &t)) facts.lastWrite = FormatTime(t);
    return facts;
}
}  // namespace

FileFacts FactsOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    return FactsFrom(st);
}

FileHead ReadFileHead(const std::string& path, std::size_t maxBytes) {
    FileHead head;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return head;
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        head.facts = FactsFrom(st);
        // Sized by the file, so that a file shorter than maxBytes takes one read, not two.
        head.leading.resize(std::size_t(std::min<std::uint64_t>(maxBytes, head.facts.size)));
        std::size_t got = 0;
        while (got < head.leading.size()) {
            ssize_t n = ::read(fd, head.leading.data() + got, head.leading.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += std::size_t(n);
        }
        head.leading.resize(got);
    }
    ::close(fd);
    return head;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return files;
    while (dirent* entry = ::readdir(dir)) {
        if (platform::IsSaveTempName(entry->d_name)) continue;
        std::string path = folder + "/" + entry->d_name;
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

std::string ProgramFolder() {
    char buffer[PATH_MAX] = {};
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? ParentFolder(std::string(buffer, std::size_t(n))) : std::string(".");
}
#endif

}  // namespace pellan::host
