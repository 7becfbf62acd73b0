#pragma once
// Texts bound for a terminal or a console: the bytes of a replay (a comment, a player name)
// must not steer it. ESC, BEL or a backspace could clear the screen, move the cursor or retitle
// the window; each is shown as U+FFFD instead, which takes one column as the character would.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pellan {

// A control character that a terminal acts on: C0 but line ends and tabs, which lay a text
// out; DEL; C1.
constexpr bool IsTerminalControl(std::uint32_t c) {
    return (c < 0x20 && c != '\n' && c != '\r' && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Hands the UTF-8 text to write(piece) in order, in runs, with kReplacementCharacter in place
// of each control character (a byte below 0x80, or C1 as its two bytes C2 80 to C2 9F).
template <typename Write>
void ForEachPieceShownOnTerminal(std::string_view utf8, Write&& write) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        const unsigned char next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        const bool c1 = b == 0xC2 && next >= 0x80 && next <= 0x9F;
        const std::size_t length = c1 ? 2 : 1;
        if (c1 || (b < 0x80 && IsTerminalControl(b))) {
            if (i > run) write(utf8.substr(run, i - run));
            write(kReplacementCharacter);
            run = i + length;
        }
        i += length;
    }
    if (utf8.size() > run) write(utf8.substr(run));
}

}  // namespace pellan
