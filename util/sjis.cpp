/*
 * Finds where each Shift-JIS character of a text starts and ends, and from that the kind of any
 * byte, a double-byte code, or a cut that keeps a double-byte character whole. CharLengthAt is the
 * one step rule, and ForEachChar, CharKindAt and CharKinds all walk from the text's start by it,
 * because a byte's kind depends on every character before it.
 */
#include "util/sjis.h"

namespace pellan {

namespace {

std::uint8_t ByteAt(std::string_view text, std::size_t i) { return std::uint8_t(text[i]); }

// Calls visit(start, length) for each character of text up to its end or its first NUL.
template <typename Visit>
void ForEachChar(std::string_view text, Visit&& visit) {
    for (std::size_t i = 0, length; (length = CharLengthAt(text, i)) != 0; i += length) visit(i, length);
}

int KindOf(std::string_view text, std::size_t start, std::size_t length, std::size_t index) {
    if (index == start) return IsLeadByte(ByteAt(text, start)) ? kLeadByte : kSingleByte;
    // A second byte outside the trail range still belongs to its character but counts as single:
    // 0x82 then 0x0A gives kSingleByte for the 0x0A.
    return length == 2 && IsTrailByte(ByteAt(text, index)) ? kTrailByte : kSingleByte;
}

}  // namespace

std::size_t CharLengthAt(std::string_view text, std::size_t i) {
    if (i >= text.size() || text[i] == '\0') return 0;
    return IsLeadByte(ByteAt(text, i)) && i + 1 < text.size() && text[i + 1] != '\0' ? 2 : 1;
}

int CharKindAt(std::string_view text, long index) {
    if (index < 0) return kSingleByte;
    const std::size_t wanted = std::size_t(index);
    int kind = kSingleByte;
    // The walk stops once a character starts past wanted. For "\x82\xA0" and index 1, the
    // character at 0 spans 0 to 1, giving kTrailByte.
    for (std::size_t i = 0, length; i <= wanted && (length = CharLengthAt(text, i)) != 0; i += length)
        if (wanted < i + length) kind = KindOf(text, i, length, wanted);
    return kind;
}

std::vector<std::uint8_t> CharKinds(std::string_view text) {
    std::vector<std::uint8_t> kinds(text.size(), kSingleByte);
    ForEachChar(text, [&](std::size_t start, std::size_t length) {
        for (std::size_t k = start; k < start + length; ++k) kinds[k] = std::uint8_t(KindOf(text, start, length, k));
    });
    return kinds;
}

unsigned CharCodeAt(std::string_view text, std::size_t i) {
    std::size_t length = CharLengthAt(text, i);
    if (length == 2) return ByteAt(text, i) * 256u + ByteAt(text, i + 1);
    return i < text.size() ? ByteAt(text, i) : 0;
}

std::string_view CutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    // For "a\x82\xA0" and maxBytes 2, byte 1 is a lead, so the cut drops to 1 and gives "a".
    if (cut > 0 && CharKindAt(text, long(cut - 1)) == kLeadByte) --cut;
    return text.substr(0, cut);
}

}  // namespace pellan
