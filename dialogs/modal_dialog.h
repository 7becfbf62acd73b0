#pragma once
// Modal dialogs and their fonts, as each view runs them. On Windows a dialog (dialogs/win32)
// is DialogBoxParamA with a template of the plug-in's own resources; on Linux the same
// template is shown on the terminal (dialogs/terminal/terminal_dialog.h) when there is one to
// ask, and otherwise the call gives DialogBoxParamA's failure value.
#include <cstdint>
#include <string_view>

#include "contract/host_contract.h"
#include "platform/module.h"

namespace pellan {
class DialogLogic;
}

namespace pellan::dialogs {

// A font that a dialog makes for one of its controls: the arguments of CreateFontW, with the
// height given in points, so that the font follows the DPI of the dialog's window as the
// template's own font does.
struct FontDescription {
    std::int32_t points, width, escapement, orientation, weight;
    std::uint8_t italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
    std::string_view face;  // Shift-JIS
};

// The height CreateFontA takes for a font of `points` points on a display of `dpi` pixels per
// inch: -MulDiv(points, dpi, 72), the character height rounded to the nearest pixel (a half
// upwards); -12 for 9 points at 96 DPI. For positive points and DPI.
constexpr std::int32_t FontHeightForDpi(std::int32_t points, std::int32_t dpi) {
    return -((points * dpi + 36) / 72);
}

// Shows the dialog template templateId of module, owned by owner, modally; logic handles its
// opening, commands and closing. Returns the code the logic ended it with, or kDialogFailed.
std::int32_t RunModalDialog(platform::ModuleHandle module, int templateId, void* owner, DialogLogic& logic);

}  // namespace pellan::dialogs
