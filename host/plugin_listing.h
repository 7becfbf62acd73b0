#pragma once
// What tvphost asks of a loaded plug-in: its description, and for each replay file it accepts
// the row and the two details texts, all converted to UTF-8 for printing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/file_system.h"
#include "host/plugin_library.h"

namespace pellan::host {

struct Column {
    std::string label;  // UTF-8
    std::int32_t alignRight = 0, numberKind = 0, hostColumn = 0;
};

struct PluginDescription {
    std::string file;  // the plug-in file's name
    std::int32_t revision = 0;
    std::string info[4];  // UTF-8
    std::vector<Column> columns;
    bool hasText2 = false;
    std::int32_t leadingBytes = 0;  // IsSupported(null, 0): how many leading bytes its test reads
};

struct DetailsText {
    std::int32_t status = -1;  // -1: the plug-in has no such export
    std::string text;          // UTF-8
};

struct ListedFile {
    std::string path;
    std::int32_t status = 0;         // of GetFileInfoList
    std::vector<std::string> cells;  // UTF-8, host columns filled by tvphost
    DetailsText text1, text2;  // status -1 also when they were not asked for
};

// The description, or an error message when an export is missing or fails.
std::optional<PluginDescription> Describe(PluginLibrary& plugin, const std::string& file, std::string& error);
// The plug-in's name: its file name without the extension ".tvp" (in any letter case).
std::string PluginName(const std::string& file);
// Path form: the plug-in reads the file itself.
bool Accepts(PluginLibrary& plugin, const std::string& path);
// Whether the plug-in may take the file, from the leading bytes tvphost read when there are as
// many as its test reads (a plug-in's name test can only reject more, which ListFile learns);
// otherwise in path form.
bool MayAccept(PluginLibrary& plugin, const PluginDescription& description, const FileHead& head,
               const std::string& path);
// The row into listed, with the host's columns from facts; the two details texts only
// withDetails (each is one more read of the file). listed's buffers are reused: a listing fills
// one row after another. False when GetFileInfoList finds the file is not the plug-in's.
bool ListFile(PluginLibrary& plugin, const PluginDescription& description, const std::string& path,
              const FileFacts& facts, bool withDetails, ListedFile& listed);

}  // namespace pellan::host
