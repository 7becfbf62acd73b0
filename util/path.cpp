#include "util/path.h"

#include <algorithm>

#include "util/sjis.h"

namespace pellan {

PathEncoding PathEncodingOfCodePage(unsigned codePage) {
    switch (codePage) {
        case 932: return PathEncoding::ShiftJis;
        case 936:
        case 949:
        case 950: return PathEncoding::DoubleByte;
        case 65001: return PathEncoding::Utf8;
        default: return PathEncoding::SingleByte;
    }
}

namespace {

// Whether every byte is a character of its own for the tests below: no byte of a UTF-8
// sequence is ASCII, and a single-byte code page has nothing else.
bool StepsByBytes(PathEncoding encoding) {
    return encoding == PathEncoding::Utf8 || encoding == PathEncoding::SingleByte;
}

bool IsDoubleByteLead(char c) { return static_cast<unsigned char>(c) >= 0x81 && static_cast<unsigned char>(c) <= 0xFE; }

}  // namespace

std::size_t NextPathChar(std::string_view path, std::size_t i, PathEncoding encoding) {
    if (encoding == PathEncoding::ShiftJis) return NextChar(path, i);
    if (i >= path.size() || path[i] == '\0') return i;
    // As under Shift-JIS, a lead byte takes the byte after it unless that is the end or a NUL.
    if (encoding == PathEncoding::DoubleByte && IsDoubleByteLead(path[i]) && i + 1 < path.size() && path[i + 1] != '\0')
        return i + 2;
    return i + 1;
}

namespace {

// The path up to its first NUL: the part that the walks below look at.
std::string_view UpToNul(std::string_view path) { return path.substr(0, path.find('\0')); }

}  // namespace

std::string_view FileNamePart(std::string_view path, PathEncoding encoding, PathSeparators separators) {
    if (StepsByBytes(encoding)) {
        std::size_t start = UpToNul(path).size();
        while (start > 0 && !IsPathSeparator(path[start - 1], separators)) --start;
        return path.substr(start);
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size() && path[i] != '\0';) {
        std::size_t next = NextPathChar(path, i, encoding);
        if (next == i + 1 && IsPathSeparator(path[i], separators)) start = next;
        i = next;
    }
    return path.substr(start);
}

std::string_view ExtensionPart(std::string_view path, PathEncoding encoding) {
    std::string_view name = FileNamePart(path, encoding);
    if (StepsByBytes(encoding)) {
        std::size_t dot = UpToNul(name).rfind('.');
        return name.substr(dot == std::string_view::npos ? name.size() : dot + 1);
    }
    std::size_t start = name.size();  // no '.': the empty text at the end of path
    for (std::size_t i = 0; i < name.size() && name[i] != '\0';) {
        std::size_t next = NextPathChar(name, i, encoding);
        if (next == i + 1 && name[i] == '.') start = next;
        i = next;
    }
    return name.substr(start);
}

namespace {

// The bytes at the start of path that name a root: a leading separator ("/", or "\" for the
// root of the current drive), or, where '\' separates, a drive letter, ':' and a separator.
// 0 for a relative path.
std::size_t RootLength(std::string_view path, PathSeparators separators) {
    if (!path.empty() && IsPathSeparator(path[0], separators)) return 1;
    if (separators != PathSeparators::BackslashAndSlash || path.size() < 3) return 0;
    const char drive = path[0];
    const bool letter = (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
    return letter && path[1] == ':' && IsPathSeparator(path[2], separators) ? 3 : 0;
}

// Whether the last byte of path is a separator that is a character of its own (under Shift-JIS
// a trail byte 0x5C is part of the character before it).
bool EndsInSeparator(std::string_view path, PathEncoding encoding, PathSeparators separators) {
    if (path.empty() || !IsPathSeparator(path.back(), separators)) return false;
    std::size_t last = 0;
    for (std::size_t i = 0; i < path.size();) {
        last = i;
        std::size_t next = NextPathChar(path, i, encoding);
        if (next == i) break;
        i = next;
    }
    return last == path.size() - 1;
}

}  // namespace

std::string DirectoryPart(std::string_view path, PathEncoding encoding, PathSeparators separators) {
    const std::size_t root = RootLength(path, separators);
    std::string_view name = FileNamePart(path, encoding, separators);
    if (!name.empty()) {
        std::size_t nameStart = path.size() - name.size();
        if (nameStart == 0) return {};
        // The separator before the name stays when it is the root's own.
        return std::string(path.substr(0, std::max(nameStart - 1, root)));
    }
    std::string dir(path);
    if (dir.size() > root && EndsInSeparator(dir, encoding, separators)) dir.pop_back();
    return dir;
}

std::string PathInFolder(std::string_view folder, std::string_view name, PathEncoding encoding,
                         PathSeparators separators, char separator) {
    std::string path(folder);
    if (!folder.empty() && !EndsInSeparator(folder, encoding, separators)) path += separator;
    path.append(name);
    return path;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
        if (x != y) return false;
    }
    return true;
}

}  // namespace pellan
