#pragma once
// The path rules of this build's own system: Shift-JIS on Windows (ANSI paths, code page 932),
// UTF-8 on Linux. Everything that splits a path it got from the system or the host goes
// through these.
#include <string>
#include <string_view>

#include "util/path.h"

namespace pellan::platform {

#ifdef _WIN32
inline constexpr PathEncoding kPathEncoding = PathEncoding::ShiftJis;
inline constexpr char kPathSeparator = '\\';
inline constexpr PathSeparators kSystemSeparators = PathSeparators::BackslashAndSlash;
#else
inline constexpr PathEncoding kPathEncoding = PathEncoding::Utf8;
inline constexpr char kPathSeparator = '/';
inline constexpr PathSeparators kSystemSeparators = PathSeparators::SlashOnly;
#endif

// A path that names its location fully (drive letter and backslash, or a network share, on
// Windows; a leading '/' on Linux).
bool IsFullPath(std::string_view path);

}  // namespace pellan::platform

namespace pellan {

inline std::string_view FileNamePart(std::string_view path) { return FileNamePart(path, platform::kPathEncoding); }
inline std::string_view ExtensionPart(std::string_view path) { return ExtensionPart(path, platform::kPathEncoding); }
inline std::string DirectoryPart(std::string_view path) { return DirectoryPart(path, platform::kPathEncoding); }

// The parts of a path as the file system itself splits it, for what a host shows of the paths
// it lists: on Linux only '/' separates, so a file named a\b.rep keeps its backslash.
inline std::string_view SystemFileNamePart(std::string_view path) {
    return FileNamePart(path, platform::kPathEncoding, platform::kSystemSeparators);
}
inline std::string SystemDirectoryPart(std::string_view path) {
    return DirectoryPart(path, platform::kPathEncoding, platform::kSystemSeparators);
}

}  // namespace pellan
