/*
 * Converts Shift-JIS text and file-system paths to UTF-8, then measures, cuts, wraps, flattens and
 * pads UTF-8 text by the columns a terminal gives it. CharacterAt decodes one character at a time,
 * taking a malformed byte as one replacement character. CharacterWidth maps each code point to 0,
 * 1 or 2 columns. DisplayWidth, CutToWidth, WrapToWidth and PadToWidth all walk the text through
 * these two, so they agree on every width, including the ambiguous symbols that count 2 only when
 * CharWidths.ambiguousWide is set.
 */
#include "host/text_encoding.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/posix/text_convert.h"
#endif
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pellan::host {

#ifdef _WIN32
namespace {
// text in codePage as UTF-8, into out.
void Convert(std::string_view text, UINT codePage, std::string& out) {
    // out is cleared first because callers reuse it, so an empty input leaves it empty instead of
    // holding the previous cell.
    out.clear();
    if (text.empty()) return;
    // Each conversion runs twice: with no buffer it returns the length needed, then it fills a
    // buffer of that length. Passing the size instead of -1 converts no terminating null.
    int wide = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring w(std::size_t(wide), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), w.data(), wide);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    out.resize(std::size_t(bytes));
    WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
}
}  // namespace

void ShiftJisToUtf8(std::string_view text, std::string& out) { Convert(text, 932, out); }
void PathToUtf8(std::string_view path, std::string& out) { Convert(path, CP_ACP, out); }
#else
void ShiftJisToUtf8(std::string_view text, std::string& out) { platform::ShiftJisForShowing(text, out); }
void PathToUtf8(std::string_view path, std::string& out) { out.assign(path); }
#endif

std::string ShiftJisToUtf8(std::string_view text) {
    std::string out;
    ShiftJisToUtf8(text, out);
    return out;
}

std::string PathToUtf8(std::string_view path) {
    std::string out;
    PathToUtf8(path, out);
    return out;
}

namespace {

// One decoded character: its code point and how many bytes it took, so callers can step to the
// next one.
struct Character {
    std::uint32_t codePoint;
    std::size_t length;  // bytes
};

// What a terminal shows for a byte that is not UTF-8 (a Shift-JIS file name on Linux): one
// replacement character.
constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

// The character at offset i; a byte that starts no well-formed sequence counts as one
// replacement character.
Character CharacterAt(std::string_view utf8, std::size_t i) {
    unsigned char b = utf8[i];
    if (b < 0x80) return {b, 1};
    // Lead bytes C2–DF start two-byte sequences, E0–EF three and F0–F4 four; continuation bytes
    // (80–BF), C0, C1 and F5–FF give 0 and become replacements.
    std::size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    // A sequence cut off by the end of the text is one replacement that consumes only its lead
    // byte.
    if (length == 0 || i + length > utf8.size()) return {kReplacementCharacter, 1};
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For example, C3 A9 gives 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9.
    std::uint32_t cp = b & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        // On a bad continuation only the lead byte is consumed, so the next byte is decoded again
        // from scratch.
        if ((utf8[i + k] & 0xC0) != 0x80) return {kReplacementCharacter, 1};
        cp = cp << 6 | (utf8[i + k] & 0x3F);
    }
    return {cp, length};
}

struct Range {
    std::uint32_t first, last;
};

bool InRanges(std::uint32_t cp, std::initializer_list<Range> ranges) {
    for (const Range& r : ranges)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

// The zero-width test comes before the wide ranges, so 0x3099, which lies inside 0x3041–0xA4CF,
// still takes 0 columns.
std::size_t CharacterWidth(std::uint32_t cp, CharWidths widths) {
    if (InRanges(cp, {{0x0300, 0x036F}, {0x200B, 0x200F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}})) return 0;
    if (InRanges(cp, {{0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
                      {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
                      {0x20000, 0x3FFFD}}))
        return 2;
    // The symbols that code page 932 holds as double-byte characters, outside the ranges above.
    if (widths.ambiguousWide &&
        InRanges(cp, {{0x00A7, 0x00A8}, {0x00B0, 0x00B1}, {0x00B4, 0x00B4}, {0x00B6, 0x00B6}, {0x00D7, 0x00D7},
                      {0x00F7, 0x00F7}, {0x0391, 0x03C9}, {0x0401, 0x0451}, {0x2010, 0x203B}, {0x2100, 0x21FF},
                      {0x2200, 0x22FF}, {0x2312, 0x2312}, {0x2460, 0x24FF}, {0x2500, 0x257F}, {0x25A0, 0x25FF},
                      {0x2600, 0x26FF}}))
        return 2;
    // Everything else takes one column, including the replacement character 0xFFFD.
    return 1;
}

// U+2026 lies in 0x2010–0x203B, so it takes 2 columns when ambiguousWide is set and 1 otherwise.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …

}  // namespace

std::size_t DisplayWidth(std::string_view utf8, CharWidths widths) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        Character c = CharacterAt(utf8, i);
        width += CharacterWidth(c.codePoint, widths);
        i += c.length;
    }
    return width;
}

std::string CutToWidth(std::string_view utf8, std::size_t width, CharWidths widths) {
    if (DisplayWidth(utf8, widths) <= width) return std::string(utf8);
    std::size_t ellipsis = DisplayWidth(kEllipsis, widths);
    // When even the ellipsis does not fit, the text becomes width dots; a width of 0 gives an
    // empty string.
    if (width < ellipsis) return std::string(width, '.');
    std::size_t used = 0, end = 0;
    while (end < utf8.size()) {
        Character c = CharacterAt(utf8, end);
        std::size_t w = CharacterWidth(c.codePoint, widths);
        // A wide character that would pass the budget is dropped whole, so the result can be one
        // column short. With width 4 and an ellipsis of 1, the budget is 3: "日" uses 2, "本" would
        // make 4, and the result is "日…" at 3 columns.
        if (used + w > width - ellipsis) break;
        used += w;
        end += c.length;
    }
    // The cut falls between characters, and the original bytes are copied as they are.
    return std::string(utf8.substr(0, end)) + std::string(kEllipsis);
}

std::vector<std::string> WrapToWidth(std::string_view utf8, std::size_t width, CharWidths widths) {
    // The vector starts with one empty line, so an empty text gives one empty line.
    std::vector<std::string> lines(1);
    std::size_t used = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        Character c = CharacterAt(utf8, i);
        std::size_t w = CharacterWidth(c.codePoint, widths);
        // Because used > 0 is required, a character wider than width still goes alone on its own
        // line. With width 1, "日本" gives "日" and "本", and no empty lines are produced.
        if (used + w > width && used > 0) {
            lines.emplace_back();
            used = 0;
        }
        lines.back().append(utf8.substr(i, c.length));
        used += w;
        i += c.length;
    }
    return lines;
}

std::string OneLine(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CR LF pair is skipped, so the following LF gives the pair's single "↵".
        // Testing single bytes is enough because CR and LF never occur inside a multi-byte UTF-8
        // sequence.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\r' || text[i] == '\n') out += "\xE2\x86\xB5";  // ↵
        else if (text[i] == '\t') out += ' ';
        else out += text[i];
    }
    return out;
}

std::string PadToWidth(std::string_view utf8, std::size_t width, bool alignRight, CharWidths widths) {
    std::size_t used = DisplayWidth(utf8, widths);
    // A text already wider than width comes back as it is, neither padded nor cut.
    std::string fill(width > used ? width - used : 0, ' ');
    return alignRight ? fill + std::string(utf8) : std::string(utf8) + fill;
}

}  // namespace pellan::host
