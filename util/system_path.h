#pragma once
// The path rule of the system the code runs on. Windows hands out ANSI paths in its ANSI code
// page, known only at run time (Shift-JIS on a Japanese system, UTF-8 with the system-wide UTF-8
// setting, GBK, UHC or Big5 on a Chinese or Korean one); Linux paths are UTF-8. Everything that
// splits a path it got from the system or the host goes through these.
#include <string>
#include <string_view>

#include "util/path.h"

namespace pellan {

#ifdef _WIN32
// The rule of the system's ANSI code page (PathEncodingOfCodePage of GetACP), asked once. The
// one question util's callers put to the system: it is answered in
// platform/win32/system_code_page_win32.cpp, which the util library carries on Windows.
PathEncoding SystemPathEncoding();
inline constexpr char kPathSeparator = '\\';
inline constexpr PathSeparators kSystemSeparators = PathSeparators::BackslashAndSlash;
#else
inline PathEncoding SystemPathEncoding() { return PathEncoding::Utf8; }
inline constexpr char kPathSeparator = '/';
inline constexpr PathSeparators kSystemSeparators = PathSeparators::SlashOnly;
#endif

// A path that names its location fully: on Windows a drive letter and backslash, or a network
// share (a plug-in loaded from one could not be prefixed to a usable path); on Linux a leading
// '/'.
inline bool IsFullPath(std::string_view path) {
#ifdef _WIN32
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return true;
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
#else
    return !path.empty() && path.front() == '/';
#endif
}

inline std::string_view FileNamePart(std::string_view path) { return FileNamePart(path, SystemPathEncoding()); }
inline std::string_view ExtensionPart(std::string_view path) { return ExtensionPart(path, SystemPathEncoding()); }
inline std::string DirectoryPart(std::string_view path) { return DirectoryPart(path, SystemPathEncoding()); }

// The parts of a path as the file system itself splits it, for what a host shows of the paths
// it lists: on Linux only '/' separates, so a file named a\b.rep keeps its backslash.
inline std::string_view SystemFileNamePart(std::string_view path) {
    return FileNamePart(path, SystemPathEncoding(), kSystemSeparators);
}
inline std::string SystemDirectoryPart(std::string_view path) {
    return DirectoryPart(path, SystemPathEncoding(), kSystemSeparators);
}
// name inside folder, joined as the file system joins it: "/" and "x" give "/x", "C:\" and "x"
// give "C:\x", never a doubled separator.
inline std::string SystemPathInFolder(std::string_view folder, std::string_view name) {
    return PathInFolder(folder, name, SystemPathEncoding(), kSystemSeparators, kPathSeparator);
}
// The path of name in the same folder as path (a file beside the plug-in file, for example).
inline std::string SystemPathBeside(std::string_view path, std::string_view name) {
    return SystemPathInFolder(SystemDirectoryPart(path), name);
}

}  // namespace pellan
