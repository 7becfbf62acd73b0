#pragma once
// Texts between the logic's Shift-JIS and the UTF-16 of the Win32 controls and message boxes,
// converted through code page 932 whatever the system's ANSI code page is, so that a Japanese
// comment reads back byte for byte on a Japanese, Chinese, Korean or UTF-8 system alike.
#include <string>
#include <string_view>

#include "dialogs/dialog_view.h"

namespace pellan::dialogs {

// Shift-JIS as UTF-16; a byte that is no Shift-JIS becomes the code page's default character,
// as the ANSI calls of a Japanese system make it.
std::wstring WideFromShiftJis(std::string_view shiftJis);

// UTF-16 as Shift-JIS, with no best-fit mapping (U+00A5 does not become '\'): a text with a
// character that code page 932 cannot hold is refused, naming the first such character.
ControlText ShiftJisFromWide(std::wstring_view wide);

}  // namespace pellan::dialogs
