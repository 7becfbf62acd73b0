#pragma once
// Shift-JIS (code page 932) characters. One rule says where a character ends, CharLengthAt, and
// every walk, split, trim and cut steps by it, so a separator value that is the second byte of
// a double-byte character is never a separator.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pellan {

enum CharKind : int { kSingleByte = 0, kLeadByte = 1, kTrailByte = 2 };

constexpr bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
constexpr bool IsTrailByte(std::uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Bytes of the character that starts at i: 0 at the end of the view or at a NUL; 2 for a lead
// byte followed by a byte that is not NUL, whether or not that byte is in the trail range (it
// is never read as a character of its own, nor as the start of the next one); 1 otherwise.
std::size_t CharLengthAt(std::string_view text, std::size_t i);

// Index of the character after the one at i; i itself at the end or at a NUL.
inline std::size_t NextChar(std::string_view text, std::size_t i) { return i + CharLengthAt(text, i); }

// Kind of the byte at index, with the characters found by CharLengthAt from the start of the
// text: a lead byte that starts a character is kLeadByte, also alone at the end; the byte after
// it is kTrailByte when it is in the trail range, otherwise kSingleByte. An index at or past
// the text's end (its first NUL or the end of the view), or negative, gives kSingleByte.
int CharKindAt(std::string_view text, long index);

// The kind of every byte of text in one walk (see CharKindAt).
std::vector<std::uint8_t> CharKinds(std::string_view text);

// 16-bit character code at i: lead * 256 + next for a double-byte character, else the byte.
unsigned CharCodeAt(std::string_view text, std::size_t i);

// Cuts text to at most maxBytes bytes without leaving a lead byte at the end.
std::string_view CutToBytes(std::string_view text, std::size_t maxBytes);

}  // namespace pellan
