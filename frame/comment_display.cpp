/*
 * Builds the comment column's text for three display modes and two generations. The new generation
 * uses the shared FirstLine and ReplaceAll helpers. The old generation walks the comment with
 * NextChar and CharLengthAt, so each double-byte character is kept whole. CommentCellOfHead works
 * only on a bounded head of the comment and returns a view, copying only when line breaks are
 * rewritten.
 */
#include "frame/comment_display.h"

#include <algorithm>

#include "frame/info_row.h"
#include "util/sjis.h"
#include "util/text_match.h"
#include "util/text_split.h"

namespace pellan {

namespace {

std::string_view OldFirstLine(std::string_view comment) {
    std::size_t p = 0;
    // The scan stops at NUL, CR or LF, and stepping by character puts the cut between characters.
    while (p < comment.size() && comment[p] != '\0' && comment[p] != '\r' && comment[p] != '\n')
        p = NextChar(comment, p);
    return comment.substr(0, p);
}

std::string OldLineBreaksAsSlash(std::string_view comment) {
    std::string out;
    out.reserve(comment.size());
    std::size_t p = 0;
    while (p < comment.size() && comment[p] != '\0') {
        char c = comment[p];
        // CR LF counts as one break: "a\r\nb" becomes "a/b", while "a\r\rb" becomes "a//b".
        if (c == '\r' && p + 1 < comment.size() && comment[p + 1] == '\n') {
            out += '/';
            p += 2;
        } else if (c == '\r' || c == '\n') {
            out += '/';
            p += 1;
        } else if (CharLengthAt(comment, p) == 2) {
            out.append(comment.substr(p, 2));
            p += 2;
        } else {
            out += c;
            p += 1;
        }
    }
    return out;
}

}  // namespace

std::string CommentDisplayText(std::string_view comment, int mode, Generation generation) {
    // Everything from the first NUL on is dropped, whatever the mode.
    comment = comment.substr(0, comment.find('\0'));
    if (generation == Generation::New) {
        if (mode == kFirstLine) return std::string(FirstLine(comment));
        // Only CR LF pairs become "/"; a lone CR or LF stays as it is.
        if (mode == kLineBreaksAsSlash) return ReplaceAll(comment, "\r\n", "/");
        return std::string(comment);
    }
    if (mode == kFirstLine) return std::string(OldFirstLine(comment));
    if (mode == kLineBreaksAsSlash) return OldLineBreaksAsSlash(comment);
    return std::string(comment);
}

std::string_view CutCommentToSlot(std::string_view text) { return CutToBytes(text, kSlotSize - 1); }

std::string_view CommentCellOfHead(std::string_view head, bool crLfInComment, int mode, Generation generation,
                                   std::string& scratch) {
    static_assert(kCommentBytesForCell >= 2 * (kSlotSize + 1));
    // The head is cut at its first NUL or after kCommentBytesForCell (1026) bytes, whichever comes
    // first.
    head = head.substr(0, std::min(head.find('\0'), kCommentBytesForCell));
    if (mode == kFirstLine) {
        // The new generation's first line ends at the first CR LF when the comment holds one
        // anywhere, else at the first LF. A CR LF past the head leaves a line longer than the
        // head, which then gives the slot as the whole line would.
        if (generation == Generation::New)
            return CutCommentToSlot(head.substr(0, head.find(crLfInComment ? "\r\n" : "\n")));
        return CutCommentToSlot(OldFirstLine(head));
    }
    if (mode == kLineBreaksAsSlash) {
        // Rewriting line breaks needs a new string, so the text is kept in the caller's scratch,
        // and the returned view stays valid as long as scratch does.
        scratch = CommentDisplayText(head, mode, generation);
        return CutCommentToSlot(scratch);
    }
    return CutCommentToSlot(head);
}

}  // namespace pellan
