#include "host/console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include "util/terminal_text.h"

namespace pellan::host {

namespace {

// COLUMNS when the terminal does not tell its width, else the classic 80.
std::size_t ColumnsFromEnvironment() {
    const char* columns = std::getenv("COLUMNS");
    long value = columns ? std::strtol(columns, nullptr, 10) : 0;
    return value > 0 && value < 100000 ? std::size_t(value) : 80;
}

#ifdef _WIN32
// The console that out writes to, or null when out goes to a file or a pipe: GetConsoleMode
// answers for a console handle only.
HANDLE ConsoleOf(std::FILE* out) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// The text as UTF-16, in pieces that the console takes in one call and that never part a
// surrogate pair.
void WriteToConsole(HANDLE console, std::string_view utf8) {
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    if (length <= 0) return;
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    for (wchar_t& c : wide)
        if (IsTerminalControl(c)) c = 0xFFFD;
    constexpr std::size_t kPiece = 8192;
    for (std::size_t at = 0; at < wide.size();) {
        std::size_t count = std::min(kPiece, wide.size() - at);
        if (at + count < wide.size() && IS_HIGH_SURROGATE(wide[at + count - 1])) --count;
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + at, DWORD(count), &written, nullptr) || written == 0) return;
        at += written;
    }
}
#endif

}  // namespace

void WriteUtf8(std::FILE* out, std::string_view utf8) {
    if (utf8.empty()) return;
#ifdef _WIN32
    if (HANDLE console = ConsoleOf(out)) {
        std::fflush(out);  // whatever went through the C library before, in its order
        WriteToConsole(console, utf8);
        return;
    }
#else
    if (::isatty(fileno(out))) {
        ForEachPieceShownOnTerminal(utf8, [out](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), out); });
        return;
    }
#endif
    std::fwrite(utf8.data(), 1, utf8.size(), out);
}

void PrintUtf8(std::FILE* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    va_list lastResort;
    va_copy(lastResort, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    try {
        std::string text(length > 0 ? std::size_t(length) : 0, '\0');
        if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
        WriteUtf8(out, text);
    } catch (const std::bad_alloc&) {
        // A report line is never what fails a run: without memory for the text it goes out
        // through the C library as it is.
        std::vfprintf(out, format, lastResort);
    }
    va_end(again);
    va_end(lastResort);
}

Screen ScreenOf(std::FILE* out) {
#ifdef _WIN32
    HANDLE console = ConsoleOf(out);
    if (!console) return {};
    CONSOLE_SCREEN_BUFFER_INFO info;
    long width = GetConsoleScreenBufferInfo(console, &info) ? long(info.srWindow.Right) - info.srWindow.Left + 1 : 0;
    std::size_t columns = width > 1 ? std::size_t(width) : ColumnsFromEnvironment();
    // Where the console's code page is East Asian, a symbol of ambiguous width is a double-byte
    // character there and takes two columns.
    UINT codePage = GetConsoleOutputCP();
    bool eastAsian = codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
    // A console moves to the next line once the last column is written, and the line end
    // would then add an empty line: lines stay one column short of the edge.
    return {columns - 1, {eastAsian}};
#else
    int descriptor = fileno(out);
    if (!isatty(descriptor)) return {};
    struct winsize size {};
    if (ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return {size.ws_col, {}};
    return {ColumnsFromEnvironment(), {}};
#endif
}

}  // namespace pellan::host
