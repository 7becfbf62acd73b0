// Win32 dialogs: DialogBoxParamW with the plug-in's template, a dialog procedure that hands
// the opening, every command and the close box to the dialog's logic, and a view that maps the
// logic's calls onto the dialog's controls. Texts go to and from the controls as UTF-16,
// converted through code page 932 explicitly (cp932_text_win32.h): the system's ANSI code page
// (65001, 936, ...) never sees a comment, and a character code page 932 cannot hold is refused
// rather than turned into '?'. The dialog is a Unicode window so that its edit boxes hold UTF-16
// themselves: an ANSI edit box would keep only what the ANSI code page can.
#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/dialog_view.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/win32/cp932_text_win32.h"

namespace pellan::dialogs {

namespace {

// What a dialog keeps while it is open, beside its logic: the fonts made for its controls, and
// whether the logic put the focus somewhere on opening. The fonts are deleted when the session
// ends, after DialogBoxParamA has returned: the dialog and its controls are gone by then, so no
// control still uses them.
struct DialogSession {
    explicit DialogSession(DialogLogic& dialogLogic) : logic(dialogLogic) {}
    DialogSession(const DialogSession&) = delete;
    DialogSession& operator=(const DialogSession&) = delete;
    ~DialogSession() {
        for (HFONT font : fonts) DeleteObject(font);
    }

    DialogLogic& logic;
    std::vector<HFONT> fonts;
    bool focusPlaced = false;
};

// The DPI of the dialog's window: GetDpiForWindow where user32 has it (looked up when it is
// needed, so that the plug-in still loads where it is missing), else the vertical pixels per
// inch of the window's device context, else 96.
int DialogDpi(HWND dialog) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    FARPROC found = user32 ? GetProcAddress(user32, "GetDpiForWindow") : nullptr;
    if (found) {
        UINT dpi = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(found))(dialog);
        if (dpi > 0) return int(dpi);
    }
    HDC context = GetDC(dialog);
    int dpi = context ? GetDeviceCaps(context, LOGPIXELSY) : 0;
    if (context) ReleaseDC(dialog, context);
    return dpi > 0 ? dpi : 96;
}

class Win32DialogView final : public DialogView {
public:
    Win32DialogView(HWND dialog, DialogSession& session) : dialog_(dialog), session_(session) {}

    ControlText ItemText(int item) const override {
        HWND control = GetDlgItem(dialog_, item);
        int length = control ? GetWindowTextLengthW(control) : 0;
        if (length <= 0) return {};
        std::wstring text(std::size_t(length) + 1, L'\0');
        int copied = GetWindowTextW(control, text.data(), length + 1);
        text.resize(copied > 0 ? std::size_t(copied) : 0);
        return ShiftJisFromWide(text);
    }

    void SetItemText(int item, std::string_view text) override {
        SetDlgItemTextW(dialog_, item, WideFromShiftJis(text).c_str());
    }

    bool IsChecked(int item) const override {
        return SendDlgItemMessageA(dialog_, item, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    void SetChecked(int item, bool checked) override {
        SendDlgItemMessageA(dialog_, item, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    // A font the system cannot make leaves the control with the dialog's font.
    void SetItemFont(int item, const FontDescription& font) override {
        session_.fonts.reserve(session_.fonts.size() + 1);  // a throw comes before the font exists
        // The face name is Shift-JIS: through code page 932, so that a system with another ANSI
        // code page gets the same name.
        const std::wstring face = WideFromShiftJis(font.face);
        HFONT made = CreateFontW(FontHeightForDpi(font.points, DialogDpi(dialog_)), font.width, font.escapement,
                                 font.orientation, font.weight, font.italic, font.underline, font.strikeOut,
                                 font.charSet, font.outPrecision, font.clipPrecision, font.quality,
                                 font.pitchAndFamily, face.c_str());
        if (made == nullptr) return;
        session_.fonts.push_back(made);
        SendDlgItemMessageA(dialog_, item, WM_SETFONT, reinterpret_cast<WPARAM>(made), FALSE);
    }

    // SetFocus, not WM_NEXTDLGCTL: the dialog manager's own move selects an edit box's whole
    // text, which the first key typed would replace.
    void FocusItem(int item) override {
        HWND control = GetDlgItem(dialog_, item);
        if (control == nullptr) return;
        SetFocus(control);
        if (GetFocus() != control) return;  // left to the system: the first tab stop
        session_.focusPlaced = true;
        if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
            SendMessageA(control, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);  // both ends past the text: the caret at its end
            SendMessageA(control, EM_SCROLLCARET, 0, 0);
        }
    }

    void EnableItem(int item, bool enabled) override { EnableWindow(GetDlgItem(dialog_, item), enabled); }

    void LimitText(int item, std::size_t bytes) override {
        SendDlgItemMessageA(dialog_, item, EM_LIMITTEXT, WPARAM(bytes), 0);
    }

    void ClearComboItems(int item) override { SendDlgItemMessageA(dialog_, item, CB_RESETCONTENT, 0, 0); }

    void AddComboItem(int item, std::string_view text) override {
        std::wstring wide = WideFromShiftJis(text);
        SendDlgItemMessageW(dialog_, item, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }

    int ComboSelection(int item) const override {
        LRESULT selection = SendDlgItemMessageA(dialog_, item, CB_GETCURSEL, 0, 0);
        return selection == CB_ERR ? -1 : int(selection);
    }

    void SelectComboItem(int item, int index) override {
        SendDlgItemMessageA(dialog_, item, CB_SETCURSEL, WPARAM(index), 0);
    }

    std::string ComboItemText(int item, int index) const override {
        if (index < 0) return {};
        LRESULT length = SendDlgItemMessageW(dialog_, item, CB_GETLBTEXTLEN, WPARAM(index), 0);
        if (length == CB_ERR || length <= 0) return {};
        std::wstring text(std::size_t(length) + 1, L'\0');
        LRESULT copied = SendDlgItemMessageW(dialog_, item, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(copied == CB_ERR || copied < 0 ? 0 : std::size_t(copied));
        return ShiftJisFromWide(text).text;  // empty for an item without a Shift-JIS form
    }

    bool AskYesNo(std::string_view text, std::string_view caption) override {
        std::wstring body = WideFromShiftJis(text), title = WideFromShiftJis(caption);
        return MessageBoxW(dialog_, body.c_str(), title.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    }

    void ShowWarning(std::string_view text, std::string_view caption) override {
        std::wstring body = WideFromShiftJis(text), title = WideFromShiftJis(caption);
        MessageBoxW(dialog_, body.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
    }

    void End(std::int32_t code) override { EndDialog(dialog_, code); }

private:
    HWND dialog_;
    DialogSession& session_;
};

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* session = reinterpret_cast<DialogSession*>(lParam);
        Win32DialogView view(dialog, *session);
        RunDialogHandler(view, session->logic, DialogStage::Opening, [&] {
            session->logic.OnInit(view);
            return true;
        });
        // TRUE: the system puts the focus on the first tab stop; FALSE keeps the logic's focus.
        return session->focusPlaced ? FALSE : TRUE;
    }
    auto* session = reinterpret_cast<DialogSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (session == nullptr) return FALSE;
    DialogLogic* logic = &session->logic;
    Win32DialogView view(dialog, *session);
    switch (message) {
        case WM_COMMAND:
            return RunDialogHandler(view, *logic, DialogStage::Open,
                                    [&] { return logic->OnCommand(view, LOWORD(wParam), HIWORD(wParam)); })
                       ? TRUE
                       : FALSE;
        case WM_CLOSE:
            RunDialogHandler(view, *logic, DialogStage::Open, [&] {
                logic->OnClose(view);
                return true;
            });
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

std::int32_t RunModalDialog(platform::ModuleHandle module, int templateId, void* owner, DialogLogic& logic) {
    DialogSession session(logic);
    INT_PTR result = DialogBoxParamW(static_cast<HINSTANCE>(module), MAKEINTRESOURCEW(templateId),
                                     static_cast<HWND>(owner), DialogProcedure, reinterpret_cast<LPARAM>(&session));
    return std::int32_t(result);
}

}  // namespace pellan::dialogs
