/*
 * Converts between Shift-JIS and UTF-16 through code page 932 using the Win32 conversion calls.
 * Each conversion first sizes its output with one call and then fills it with a second call.
 * Toward Shift-JIS, best-fit mapping is off, and any use of the default character refuses the
 * whole text. FirstUnstorable then converts one character at a time to name the first one that
 * fails.
 */
#include "dialogs/win32/cp932_text_win32.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace pellan::dialogs {

namespace {

constexpr UINT kShiftJisCodePage = 932;

int LengthForCall(std::size_t length) {
    // The conversion calls take int lengths, so a longer text throws here instead of being
    // truncated.
    if (length > std::size_t(INT_MAX)) throw std::length_error("a text too long for the conversion calls");
    return int(length);
}

// The bytes of wide in code page 932, when every character has a form there.
bool ToShiftJis(std::wstring_view wide, std::string& out) {
    const int length = LengthForCall(wide.size());
    BOOL usedDefault = FALSE;
    const int bytes = WideCharToMultiByte(kShiftJisCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0,
                                          nullptr, &usedDefault);
    // The sizing call already reports a default character, so nothing is allocated for a text that
    // will be refused.
    if (bytes <= 0 || usedDefault) return false;
    out.assign(std::size_t(bytes), '\0');
    usedDefault = FALSE;
    const int written = WideCharToMultiByte(kShiftJisCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), length, out.data(),
                                            bytes, nullptr, &usedDefault);
    return written == bytes && !usedDefault;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The first character of wide (a surrogate pair counts as one) that has no form in code page
// 932; U+FFFD when each has one on its own.
char32_t FirstUnstorable(std::wstring_view wide) {
    std::string ignored;
    for (std::size_t i = 0; i < wide.size();) {
        // A lone surrogate, or a high surrogate at the very end, is tried as a single unit.
        const bool pair = IsHighSurrogate(wide[i]) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1]);
        const std::size_t units = pair ? 2 : 1;
        // Decodes the pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (!ToShiftJis(wide.substr(i, units), ignored))
            return pair ? 0x10000 + ((char32_t(wide[i]) - 0xD800) << 10) + (char32_t(wide[i + 1]) - 0xDC00)
                        : char32_t(wide[i]);
        i += units;
    }
    // Reached when every character converts on its own even though the whole text did not.
    return 0xFFFD;
}

}  // namespace

std::wstring WideFromShiftJis(std::string_view shiftJis) {
    if (shiftJis.empty()) return {};
    const int length = LengthForCall(shiftJis.size());
    const int units = MultiByteToWideChar(kShiftJisCodePage, 0, shiftJis.data(), length, nullptr, 0);
    if (units <= 0) return {};
    std::wstring wide(std::size_t(units), L'\0');
    const int written = MultiByteToWideChar(kShiftJisCodePage, 0, shiftJis.data(), length, wide.data(), units);
    wide.resize(written > 0 ? std::size_t(written) : 0);
    return wide;
}

ControlText ShiftJisFromWide(std::wstring_view wide) {
    ControlText converted;
    // An empty text converts to empty without calling Windows, and its unstorable field stays at
    // its default.
    if (wide.empty() || ToShiftJis(wide, converted.text)) return converted;
    converted.text.clear();
    converted.unstorable = FirstUnstorable(wide);
    return converted;
}

}  // namespace pellan::dialogs
