#include "versus/version_table.h"

#include <algorithm>

#include "util/text_split.h"

namespace pellan {

namespace {

constexpr char kEndOfText = '\x1A';  // Ctrl-Z: where a text-mode read on Windows stops

// The text as a Windows text-mode read delivers it: CR LF pairs become LF, Ctrl-Z ends it.
std::string TextModeText(ByteView bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = char(bytes[i]);
        if (c == kEndOfText) break;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text.push_back(c);
    }
    return text;
}

// The next line of text from pos, as a line reader with a 1024-byte buffer takes it: through
// the next LF, but at most kVersionLineBytes bytes.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    std::size_t lf = text.find('\n', pos);
    std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    std::size_t length = std::min(end - pos, kVersionLineBytes);
    std::string_view line = text.substr(pos, length);
    pos += length;
    return line;
}

void AddEntry(std::string_view line, VersionTable& table) {
    line = line.substr(0, line.find('\0'));
    if (line.empty() || line.front() == ';') return;
    // CR and LF lie below every trail byte, so a final one is always a character of its own.
    if (line.back() == '\n' || line.back() == '\r') line.remove_suffix(1);
    TextList fields = SplitText(line, ':');
    if (fields.size() < 2) return;
    table.push_back({std::move(fields[0]), std::move(fields[1])});
}

}  // namespace

VersionTable ParseVersionTable(ByteView fileBytes) {
    std::string text = TextModeText(fileBytes);
    VersionTable table;
    for (std::size_t pos = 0; pos < text.size();) AddEntry(NextLine(text, pos), table);
    return table;
}

std::string_view LookupVersion(const VersionTable& table, std::string_view stamp) {
    // char_traits<char> compares as unsigned char, so keys with bytes of 0x80 and above sort
    // after ASCII, as a byte comparison does.
    for (const VersionEntry& entry : table)
        if (std::string_view(entry.key).compare(stamp) <= 0) return entry.name;
    return kUnknownVersion;
}

}  // namespace pellan
