#pragma once
// What tvphost needs of the file system beyond the platform layer, through the narrow (ANSI on
// Windows) calls so that paths reach the plug-ins exactly as the host program would pass them.
// Path parts, the program's own path and reading a file are the platform's (platform/).
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pellan::host {

struct FileFacts {
    bool exists = false;
    bool isDirectory = false;
    std::uint64_t size = 0;
    std::string lastWrite;  // "YYYY/MM/DD hh:mm:ss", local time
};

FileFacts FactsOf(const std::string& path);
// A time as FileFacts::lastWrite shows it, into out (its buffer reused: a listing shows a time
// per file): "YYYY/MM/DD hh:mm:ss", each number as printf's "%04d" or "%02d" writes it.
void FormatTime(const std::tm& t, std::string& out);

// A file's facts and its leading bytes, at most maxBytes (fewer when the file is shorter, none
// when it cannot be opened or read): one open of the file, through the platform's reader. The
// head's buffers are reused: a listing reads one head after another into the same one.
struct FileHead {
    FileFacts facts;
    std::vector<std::uint8_t> leading;
};
void ReadFileHead(const std::string& path, std::size_t maxBytes, FileHead& head);
// The files (not folders) directly inside a folder, full paths, sorted by name; the leftovers
// of an interrupted save are no replays and are skipped.
std::vector<std::string> FilesIn(const std::string& folder);
std::string AbsolutePath(const std::string& path);
// The folder that holds the running program.
std::string ProgramFolder();
// A folder that is there afterwards: made when missing.
bool MakeFolder(const std::string& path);
// A new file, or one emptied, holding the parts one after the other; false when it could not be
// written whole.
bool WriteNewFile(const std::string& path, std::initializer_list<std::string_view> parts);

}  // namespace pellan::host
