#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pellan::host {

// Shift-JIS (code page 932) to UTF-8: the system's conversion on Windows, the terminal view's
// on Linux, where a byte that is not Shift-JIS becomes '?'.
std::string ShiftJisToUtf8(std::string_view text);
// Paths as the file system gives them (ANSI on Windows, UTF-8 on Linux) to UTF-8.
std::string PathToUtf8(std::string_view path);
// The same into out, whose buffer is reused: a listing converts a cell per column and file.
void ShiftJisToUtf8(std::string_view text, std::string& out);
void PathToUtf8(std::string_view path, std::string& out);
// How a terminal counts the columns of a character: East Asian wide characters take two and
// combining marks none everywhere; the characters of ambiguous width (… ↵ ○ ★ ※, Greek, box
// drawing) take two on a console with an East Asian code page, where they are double-byte.
struct CharWidths {
    bool ambiguousWide = false;
};

// Columns a UTF-8 text takes on a terminal.
std::size_t DisplayWidth(std::string_view utf8, CharWidths widths = {});
// The text when it fits in width columns; else as many whole characters as fit with "…" after
// them.
std::string CutToWidth(std::string_view utf8, std::size_t width, CharWidths widths = {});
// A line as lines of at most width columns each, parted between characters (an empty line
// stays one line).
std::vector<std::string> WrapToWidth(std::string_view utf8, std::size_t width, CharWidths widths = {});
// A text on one line: each line end (CR LF, CR or LF) shown as "↵", a tab as a space.
std::string OneLine(std::string_view text);
// The text padded with spaces to width columns, on the right or (alignRight) on the left.
std::string PadToWidth(std::string_view utf8, std::size_t width, bool alignRight, CharWidths widths = {});

}  // namespace pellan::host
