#include "util/path.h"

#include "util/sjis.h"

namespace pellan {

std::size_t NextPathChar(std::string_view path, std::size_t i, PathEncoding encoding) {
    if (encoding == PathEncoding::ShiftJis) return NextChar(path, i);
    if (i >= path.size() || path[i] == '\0') return i;
    return i + 1;
}

namespace {

// The path up to its first NUL: the part that the walks below look at.
std::string_view UpToNul(std::string_view path) { return path.substr(0, path.find('\0')); }

}  // namespace

std::string_view FileNamePart(std::string_view path, PathEncoding encoding, PathSeparators separators) {
    if (encoding == PathEncoding::Utf8) {  // every byte is a character of its own for this test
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
    if (encoding == PathEncoding::Utf8) {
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

std::string DirectoryPart(std::string_view path, PathEncoding encoding, PathSeparators separators) {
    std::string_view name = FileNamePart(path, encoding, separators);
    if (!name.empty()) {
        std::size_t nameStart = path.size() - name.size();
        if (nameStart == 0) return {};
        return std::string(path.substr(0, nameStart - 1));
    }
    std::string dir(path);
    if (!dir.empty() && IsPathSeparator(dir.back(), separators)) {
        // The last byte is a separator only when it is a character of its own.
        std::size_t last = 0;
        for (std::size_t i = 0; i < dir.size();) {
            last = i;
            std::size_t next = NextPathChar(dir, i, encoding);
            if (next == i) break;
            i = next;
        }
        if (last == dir.size() - 1) dir.pop_back();
    }
    return dir;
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
