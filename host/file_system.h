#pragma once
// What tvphost needs of the file system, through the narrow (ANSI on Windows) calls so that
// paths reach the plug-ins exactly as the host program would pass them.
#include <cstdint>
#include <string>
#include <vector>

namespace pellan::host {

struct FileFacts {
    bool exists = false;
    bool isDirectory = false;
    std::uint64_t size = 0;
    std::string lastWrite;  // "YYYY/MM/DD hh:mm:ss", local time
};

FileFacts FactsOf(const std::string& path);

// What one open of a file gives the listing: its facts from the open handle and its leading
// bytes, at most maxBytes (fewer when the file is shorter or a read fails; none and no facts
// when it cannot be opened).
struct FileHead {
    FileFacts facts;
    std::vector<std::uint8_t> leading;
};
FileHead ReadFileHead(const std::string& path, std::size_t maxBytes);
// The files (not folders) directly inside a folder, full paths, sorted by name; the leftovers
// of an interrupted save are no replays and are skipped.
std::vector<std::string> FilesIn(const std::string& folder);
std::string AbsolutePath(const std::string& path);
std::string BaseName(const std::string& path);
std::string ParentFolder(const std::string& path);
// The folder that holds the running program.
std::string ProgramFolder();

}  // namespace pellan::host
