// Win32 dialogs: DialogBoxParamW with the plug-in's template, a dialog procedure that hands
// the opening, every command and the close box to the dialog's logic, and a view that maps the
// logic's calls onto the dialog's controls. Texts go to and from the controls as UTF-16,
// converted through code page 932 explicitly (cp932_text_win32.h): the system's ANSI code page
// (65001, 936, ...) never sees a comment, and a character code page 932 cannot hold is refused
// rather than turned into '?'. The dialog is a Unicode window so that its edit boxes hold UTF-16
// themselves: an ANSI edit box would keep only what the ANSI code page can.
#include <windows.h>

#include <string>

#include "platform/dialog_view.h"
#include "platform/dialog_box.h"
#include "platform/win32/cp932_text_win32.h"

namespace pellan::platform {

namespace {

class Win32DialogView final : public DialogView {
public:
    explicit Win32DialogView(HWND dialog) : dialog_(dialog) {}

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

    void SetItemFont(int item, FontHandle font) override {
        SendDlgItemMessageA(dialog_, item, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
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
};

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* logic = reinterpret_cast<DialogLogic*>(lParam);
        Win32DialogView view(dialog);
        RunDialogHandler(view, *logic, DialogStage::Opening, [&] {
            logic->OnInit(view);
            return true;
        });
        return TRUE;  // the system puts the focus on the first tab stop
    }
    auto* logic = reinterpret_cast<DialogLogic*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (logic == nullptr) return FALSE;
    Win32DialogView view(dialog);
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

FontHandle CreateDialogFont(const FontSpec& fontSpec) {
    std::string face(fontSpec.face);
    return CreateFontA(fontSpec.height, fontSpec.width, fontSpec.escapement, fontSpec.orientation, fontSpec.weight, fontSpec.italic,
                       fontSpec.underline, fontSpec.strikeOut, fontSpec.charSet, fontSpec.outPrecision, fontSpec.clipPrecision,
                       fontSpec.quality, fontSpec.pitchAndFamily, face.c_str());
}

std::int32_t RunModalDialog(ModuleHandle module, int templateId, void* owner, DialogLogic& logic) {
    INT_PTR result = DialogBoxParamW(static_cast<HINSTANCE>(module), MAKEINTRESOURCEW(templateId),
                                     static_cast<HWND>(owner), DialogProcedure, reinterpret_cast<LPARAM>(&logic));
    return std::int32_t(result);
}

}  // namespace pellan::platform
