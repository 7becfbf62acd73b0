#pragma once
// Conversions between the plug-ins' Shift-JIS (code page 932) and the terminal's UTF-8, through
// glibc's iconv. Strict forms say where a text stops being convertible, so that nothing is
// stored with a character silently replaced.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pellan::platform {

struct Converted {
    std::string text;
    // Offset in the input of the first byte that could not be converted; none when all could.
    std::optional<std::size_t> failedAt;
};

Converted ShiftJisToUtf8Strict(std::string_view shiftJis);
Converted Utf8ToShiftJisStrict(std::string_view utf8);
// For showing texts (tvphost's listings, the terminal dialogs): a byte that is not Shift-JIS
// is shown as '?'.
std::string ShiftJisForShowing(std::string_view shiftJis);
// The same into shown, whose buffer is reused.
void ShiftJisForShowing(std::string_view shiftJis, std::string& shown);

// Offset of the first byte that is not part of well-formed UTF-8 (or is NUL); none when all is.
std::optional<std::size_t> Utf8ErrorOffset(std::string_view text);
// The UTF-8 character starting at offset of a well-formed text, and "U+XXXX" of it.
std::string Utf8CharacterAt(std::string_view text, std::size_t offset);
std::string CodePointName(std::string_view utf8Character);

// A text the user typed or wrote (UTF-8) as Shift-JIS; false with problem set to what the user
// is told when it is not UTF-8 or has a character without a Shift-JIS form.
bool UserTextToShiftJis(std::string_view utf8, std::string& shiftJis, std::string& problem);

// Line ends: CR LF to LF for the user's editor, and every LF without a CR before it to CR LF.
std::string ToLf(std::string_view text);
std::string ToCrLf(std::string_view text);

}  // namespace pellan::platform
