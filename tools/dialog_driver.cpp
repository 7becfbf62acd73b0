// dialog_driver: works the dialogs of another program as a user would, for the install test and
// the pictures of the dialogs. It runs beside the program (under wine, in the same prefix) and
// takes its steps in order:
//   wait CAPTION   wait until a visible dialog with this caption is on the screen; the steps
//                  after it work on that dialog
//   click ID       click the control ID of that dialog (a button, a radio button, a check box)
//   shot FILE      save the dialog as it is on the screen, frame included, as a 24-bit BMP
//   sleep MS       wait
// Captions are compared as the system's ANSI texts (Shift-JIS under code page 932). A click is
// posted, so a click that opens another dialog (a message box) does not hold the driver.
//   dialog_driver [--timeout SECONDS] STEP...
// Exit status: 0 every step done, 1 a step failed (a dialog did not appear in time), 2 usage.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
    std::string caption;
    HWND found = nullptr;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    char className[64] = {};
    char caption[512] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    if (std::string(className) == "#32770" && IsWindowVisible(window) && search->caption == caption) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForDialog(const std::string& caption, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        Search search{caption};
        EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        if (GetTickCount() - start > timeoutMs) return nullptr;
        Sleep(100);
    }
}

// The window's rectangle as the screen shows it, into a bottom-up 24-bit BMP file.
bool SaveShot(HWND window, const std::string& path) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(1000);
    RECT rect;
    if (!GetWindowRect(window, &rect)) return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as BMP files store rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    bool ok = bitmap != nullptr;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != 0;
        GdiFlush();
        SelectObject(memory, old);
    }
    if (ok) {
        const DWORD stride = (DWORD(width) * 3 + 3) & ~3u;
        const DWORD imageSize = stride * DWORD(height);
        BITMAPFILEHEADER file = {};
        file.bfType = 0x4D42;  // "BM"
        file.bfOffBits = sizeof file + sizeof info.bmiHeader;
        file.bfSize = file.bfOffBits + imageSize;
        info.bmiHeader.biSizeImage = imageSize;
        FILE* out = std::fopen(path.c_str(), "wb");
        ok = out != nullptr && std::fwrite(&file, sizeof file, 1, out) == 1 &&
             std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
             std::fwrite(pixels, imageSize, 1, out) == 1;
        if (out != nullptr && std::fclose(out) != 0) ok = false;
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

int Usage() {
    std::fputs("usage: dialog_driver [--timeout SECONDS] STEP...\n"
               "  wait CAPTION | click ID | shot FILE.bmp | sleep MS\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    DWORD timeoutMs = 120000;
    std::size_t i = 0;
    if (args.size() >= 2 && args[0] == "--timeout") {
        timeoutMs = DWORD(std::atoi(args[1].c_str())) * 1000;
        i = 2;
    }
    HWND dialog = nullptr;
    for (; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return Usage();
        const std::string& step = args[i];
        const std::string& value = args[i + 1];
        if (step == "wait") {
            dialog = WaitForDialog(value, timeoutMs);
            if (!dialog) {
                std::fprintf(stderr, "dialog_driver: no dialog \"%s\" within %lu s\n", value.c_str(), timeoutMs / 1000);
                return 1;
            }
        } else if (step == "click" || step == "shot") {
            if (!dialog) {
                std::fprintf(stderr, "dialog_driver: %s before any wait\n", step.c_str());
                return 2;
            }
            if (step == "click") {
                HWND control = GetDlgItem(dialog, std::atoi(value.c_str()));
                if (!control || !PostMessageA(control, BM_CLICK, 0, 0)) {
                    std::fprintf(stderr, "dialog_driver: cannot click control %s\n", value.c_str());
                    return 1;
                }
                Sleep(300);
            } else if (!SaveShot(dialog, value)) {
                std::fprintf(stderr, "dialog_driver: cannot save %s\n", value.c_str());
                return 1;
            }
        } else if (step == "sleep") {
            Sleep(DWORD(std::atoi(value.c_str())));
        } else {
            return Usage();
        }
    }
    return 0;
}
