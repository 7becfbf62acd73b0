#pragma once
// The "コメント" column: the player's comment in the display mode chosen by CommentBlt, cut
// to fit its 512-byte slot.
#include <cstddef>
#include <string>
#include <string_view>

namespace pellan {

enum class Generation {
    New,  // varesk, dunmere, kolbrin: lines split by CR LF (else LF); only CR LF becomes "/"
    Old,  // quillet, mossel, peltra: the first CR or LF ends the line; CR LF, CR and LF become "/"
};

enum CommentMode : int { kWholeComment = 0, kFirstLine = 1, kLineBreaksAsSlash = 2 };

// The comment as shown for the mode; no mode makes it longer, and double-byte characters are
// never split.
std::string CommentDisplayText(std::string_view comment, int mode, Generation generation);

// The text cut to at most 511 bytes, or 510 when byte 510 begins a double-byte character.
std::string_view CutCommentToSlot(std::string_view text);

// The comment column's cell is the display text cut to its slot, made from the comment's first
// kCommentBytesForCell bytes only, so that a long comment is not copied whole. No mode shrinks
// the text to less than half (CR LF becomes "/"), and the display of a prefix differs from that
// of the whole comment at most in its last byte, so those bytes give the slot's 511 bytes and
// the byte after them, which tells whether the last character is cut. The one exception is the
// new generation's first line, which ends at a LF only when no CR LF follows anywhere: it is
// taken from the whole comment.
inline constexpr std::size_t kCommentBytesForCell = 2 * 512 + 2;

// The cell from the comment's head alone: its first kCommentBytesForCell bytes or fewer
// (up to its NUL), and whether the whole comment holds a CR LF, which is all that the new
// generation's first line needs of the rest. A view into head, or into scratch where the mode
// rewrites line breaks; head is never copied otherwise.
std::string_view CommentCellOfHead(std::string_view head, bool crLfInComment, int mode, Generation generation,
                                   std::string& scratch);

}  // namespace pellan
