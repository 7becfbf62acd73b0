#pragma once
// The comment column's cell from a whole comment, as the row would show it: the product builds
// the cell from the comment's head alone (CommentCellOfHead); the tests compare that with the
// display of the whole comment, cut to its slot.
#include <string>
#include <string_view>

#include "frame/comment_display.h"

namespace pellan::testing {

inline std::string CommentCell(std::string_view comment, int mode, Generation generation) {
    comment = comment.substr(0, comment.find('\0'));
    std::string scratch;
    return std::string(CommentCellOfHead(comment.substr(0, kCommentBytesForCell),
                                         comment.find("\r\n") != std::string_view::npos, mode, generation, scratch));
}

}  // namespace pellan::testing
