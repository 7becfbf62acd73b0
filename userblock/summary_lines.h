#pragma once
// The lines of a summary text as its reader takes them, one at a time as views: from a whole
// text, or from a summary block read through the window, where each line is handed only as far
// as its reader looks at it, so that a summary of any size is never held whole.
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "userblock/block_window.h"
#include "userblock/user_block_reader.h"

namespace pellan {

// Where lines end.
enum class LineEnds {
    // Only CR LF ends a line; the text after the last CR LF is no line (the old generation's
    // games end every line they write).
    CrLfOnly,
    // As ForEachLine: CR LF ends a line, after the last CR LF a lone LF does too, and the text
    // after the last line end is the last line, also when it is empty.
    CrLfThenLf,
};

// A reader that looks at every byte of a line.
inline constexpr std::size_t kWholeLine = std::size_t(-1);

// What a reader that splits its lines into items looks at: the first count items between runs
// of separators, each perhaps split again at runs of innerSeparators into its first innerCount
// parts, and of each item, part and run between them no more than a slot shows (a longer one is
// never equal to a key, and a value keeps its first kKeptValueBytes). A line longer than a window
// is kept only as far as that, so a summary of one huge line is never held whole.
struct LineItems {
    std::string_view separators;
    std::size_t count = 0;
    std::string_view innerSeparators;
    std::size_t innerCount = 0;
};

class SummaryLines {
public:
    // The lines of a whole text, each handed whole.
    explicit SummaryLines(std::string_view text) : text_(text) {}
    // The lines of the text of the block at place (up to its first NUL), read through window.
    SummaryLines(BlockWindow& window, const UserBlockPlace& place) : window_(&window), place_(place) {}

    // Hands each line to visit(std::string_view), in text order and without its end. A line of
    // a block is cut to its first headBytes bytes: a line that lies in the window is looked at
    // in place; a longer one is gathered up to headBytes (whole with kWholeLine). A line of a
    // whole text is handed whole. A read that fails ends the walk, and the source's Failed()
    // says so. The views are valid during the call only.
    template <typename Visit>
    void ForEach(LineEnds ends, std::size_t headBytes, Visit&& visit) const {
        using VisitType = std::remove_reference_t<Visit>;
        Walk(ends, headBytes, [](void* context, std::string_view line) { (*static_cast<VisitType*>(context))(line); },
             const_cast<void*>(static_cast<const void*>(&visit)));
    }

    // As ForEach with kWholeLine for a reader that looks at items only: a line longer than a
    // window is handed shortened to what items says the reader looks at, which gives the reader
    // the same items, the same first kKeptValueBytes of each and the same answer to any
    // comparison with a text of at most kKeptValueBytes as the whole line.
    template <typename Visit>
    void ForEachByItems(LineEnds ends, const LineItems& items, Visit&& visit) const {
        using VisitType = std::remove_reference_t<Visit>;
        Walk(ends, kWholeLine, [](void* context, std::string_view line) { (*static_cast<VisitType*>(context))(line); },
             const_cast<void*>(static_cast<const void*>(&visit)), &items);
    }

private:
    using Visitor = void (*)(void* context, std::string_view line);
    void Walk(LineEnds ends, std::size_t headBytes, Visitor visitor, void* context,
              const LineItems* items = nullptr) const;

    std::string_view text_;
    BlockWindow* window_ = nullptr;
    UserBlockPlace place_;
};

}  // namespace pellan
