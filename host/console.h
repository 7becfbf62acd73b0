#pragma once
// tvphost's text output. Its texts are UTF-8; a Windows console shows them through the
// console's wide-character call whatever its code page, and a file or a pipe gets the UTF-8
// bytes as they are on every system.
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "host/text_encoding.h"

namespace pellan::host {

// Writes the text to out (standard output or standard error).
void WriteUtf8(std::FILE* out, std::string_view utf8);
// The same for a printf-style format.
void PrintUtf8(std::FILE* out, const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));

// Where a listing is shown: a terminal whose lines hold so many columns, or no limit (0: a
// file, a pipe, or the whole table asked for).
struct Screen {
    std::size_t columns = 0;
    CharWidths widths;
};
// The terminal or console that out writes to; columns 0 when out goes to a file or a pipe.
Screen ScreenOf(std::FILE* out);

}  // namespace pellan::host
