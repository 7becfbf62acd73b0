#pragma once
// Path splitting under an explicit encoding rule. A path is walked character by character, so
// a separator byte inside a multi-byte character never counts. Which rule applies is the code
// page the paths arrive in (util/system_path.h); every rule is plain text and testable anywhere.
#include <cstddef>
#include <string>
#include <string_view>

namespace pellan {

enum class PathEncoding {
    // Windows ANSI paths on a Japanese system: a lead byte and its trail byte form one
    // character, and a trail byte of 0x5C is no '\'.
    ShiftJis,
    // Windows ANSI paths on a Chinese or Korean system (GBK 936, UHC 949, Big5 950): a lead
    // byte 0x81-0xFE and the byte after it form one character (a trail byte of 0x5C, as in
    // Big5, is no '\').
    DoubleByte,
    // Linux paths, and Windows ANSI paths under code page 65001: multi-byte UTF-8 sequences
    // never contain an ASCII byte, so the walk steps byte by byte and no '/' is ever swallowed.
    Utf8,
    // Windows ANSI paths under a single-byte code page (1252, 1251, 874, ...): one byte, one
    // character.
    SingleByte,
};

// The rule of paths in a Windows ANSI code page: 932 Shift-JIS; 936, 949 and 950 their common
// lead bytes; 65001 UTF-8; any other code page one byte per character (the ANSI code pages of
// Windows besides these are all single-byte).
PathEncoding PathEncodingOfCodePage(unsigned codePage);

// Index of the character after the one at i; i itself at the end or at a NUL.
std::size_t NextPathChar(std::string_view path, std::size_t i, PathEncoding encoding);
// Which bytes separate the parts of a path. The plug-ins split at '\' and '/' on both systems,
// since the host program hands them Windows paths; a Linux file system knows only '/', and a
// backslash is an ordinary character of a file name there.
enum class PathSeparators { BackslashAndSlash, SlashOnly };
constexpr bool IsPathSeparator(char c, PathSeparators separators = PathSeparators::BackslashAndSlash) {
    return c == '/' || (c == '\\' && separators == PathSeparators::BackslashAndSlash);
}

// The text after the last separator, or the whole path when it has none.
std::string_view FileNamePart(std::string_view path, PathEncoding encoding,
                              PathSeparators separators = PathSeparators::BackslashAndSlash);
// The text after the last '.' of the file name; empty when the name has no '.' or ends in one.
std::string_view ExtensionPart(std::string_view path, PathEncoding encoding);
// The path without its file name and the separator before it; a path ending in a separator
// loses just that separator. A root keeps its separator, since without it the path would name
// another folder: "/x" gives "/", "C:\x" gives "C:\" ("C:" is the current folder of drive C),
// "\x" gives "\" (the root of the current drive), and "/" and "C:\" stay as they are. A drive
// letter counts only where '\' separates. A bare file name (no separator at all) has no directory.
std::string DirectoryPart(std::string_view path, PathEncoding encoding,
                          PathSeparators separators = PathSeparators::BackslashAndSlash);
// The path of name inside folder: folder, separator and name. No separator is added after a
// folder that ends in one (a root such as "/" or "C:\"), and none before the name when folder
// is empty (the name stays relative).
std::string PathInFolder(std::string_view folder, std::string_view name, PathEncoding encoding,
                         PathSeparators separators, char separator);

// ASCII case-insensitive equality, for extensions and file-name prefixes.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace pellan
