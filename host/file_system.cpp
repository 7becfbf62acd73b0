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

// value as printf's "%0*d" writes it: zero-padded to width, a minus sign counted in the width.
// Written by hand into the caller's buffer: a listing formats a time per file, and snprintf
// (or a string grown a byte at a time) costs more than its open. Gives the end of what it wrote.
char* WritePadded(char* out, int value, int width) {
    char digits[12];
    int count = 0;
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *out++ = '-';
        --width;
    }
    for (int i = count; i < width; ++i) *out++ = '0';
    while (count > 0) *out++ = digits[--count];
    return out;
}

// "YYYY/MM/DD hh:mm:ss" in local time of a last write as the system stamps it, into text (empty
// when the time cannot be shown).
void LocalTimeText(std::int64_t lastWriteStamp, std::string& text);

}  // namespace

void FormatTime(const std::tm& t, std::string& out) {
    // Six numbers of at most 11 characters each (a sign and ten digits) and five separators.
    char text[6 * 11 + 5];
    char* end = WritePadded(text, t.tm_year + 1900, 4);
    *end++ = '/';
    end = WritePadded(end, t.tm_mon + 1, 2);
    *end++ = '/';
    end = WritePadded(end, t.tm_mday, 2);
    *end++ = ' ';
    end = WritePadded(end, t.tm_hour, 2);
    *end++ = ':';
    end = WritePadded(end, t.tm_min, 2);
    *end++ = ':';
    end = WritePadded(end, t.tm_sec, 2);
    out.assign(text, end);
}

void ReadFileHead(const std::string& path, std::size_t maxBytes, FileHead& head) {
    // The one open learns the size and the date and reads the leading bytes (the reader's one
    // read ahead holds them all); only what it refuses (a folder, a pipe, a file that is gone
    // or locked) is asked about by name.
    platform::FileReader reader;
    if (!reader.Open(path, std::uint32_t(std::min<std::size_t>(maxBytes, platform::kReadAheadBytes)))) {
        head.facts = FactsOf(path);
        head.leading.clear();
        return;
    }
    head.facts.exists = true;
    head.facts.isDirectory = false;
    head.facts.size = reader.Size();
    LocalTimeText(reader.LastWriteStamp(), head.facts.lastWrite);
    const std::uint64_t count = std::min<std::uint64_t>({maxBytes, reader.Size(), platform::kReadAheadBytes});
    head.leading.resize(std::size_t(count));
    if (!reader.ReadAt(0, head.leading.data(), std::uint32_t(count))) head.leading.clear();
}

std::string ProgramFolder() { return SystemDirectoryPart(platform::HostExecutablePath()); }

bool WriteNewFile(const std::string& path, std::initializer_list<std::string_view> parts) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = true;
    for (std::string_view part : parts)
        written = written && std::fwrite(part.data(), 1, part.size(), file) == part.size();
    return (std::fclose(file) == 0) && written;
}

#ifdef _WIN32
namespace {

void LocalTimeText(const FILETIME& lastWrite, std::string& text) {
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&lastWrite, &local) || !FileTimeToSystemTime(&local, &st)) {
        text.clear();
        return;
    }
    std::tm t{};
    t.tm_year = st.wYear - 1900, t.tm_mon = st.wMonth - 1, t.tm_mday = st.wDay;
    t.tm_hour = st.wHour, t.tm_min = st.wMinute, t.tm_sec = st.wSecond;
    FormatTime(t, text);
}

// A file time, as the platform's reader keeps it.
void LocalTimeText(std::int64_t lastWriteStamp, std::string& text) {
    FILETIME time;
    time.dwLowDateTime = DWORD(std::uint64_t(lastWriteStamp));
    time.dwHighDateTime = DWORD(std::uint64_t(lastWriteStamp) >> 32);
    LocalTimeText(time, text);
}

}  // namespace

FileFacts FactsOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info)) return {};
    FileFacts facts;
    facts.exists = true;
    facts.isDirectory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    LocalTimeText(info.ftLastWriteTime, facts.lastWrite);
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
namespace {

// Seconds since 1970, as the platform's reader keeps them.
void LocalTimeText(std::int64_t lastWriteStamp, std::string& text) {
    const time_t seconds = time_t(lastWriteStamp);
    std::tm t{};
    if (localtime_r(&seconds, &t))
        FormatTime(t, text);
    else
        text.clear();
}

}  // namespace

FileFacts FactsOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    FileFacts facts;
    facts.exists = true;
    facts.isDirectory = S_ISDIR(st.st_mode);
    facts.size = std::uint64_t(st.st_size);
    LocalTimeText(std::int64_t(st.st_mtime), facts.lastWrite);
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
