#pragma once
// What the dialog tests share: the designed templates, files and replays, a live dialog seen
// from a second thread, running a dialog, and the templates read back from the plug-in files.
// The plug-ins' facts (settings, controls, block tails) come from tests/support/plugin_facts.h. The folder of the plug-in files is set by dialog_main.cpp.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/plugin_library.h"
#include "tests/support/plugin_facts.h"
#include "tests/support/test_support.h"
#include "tools/replay_builder.h"

namespace fs = std::filesystem;
using pellan::host::PluginLibrary;
using pellan::samples::BlockLayout;
using pellan::samples::Bytes;

namespace pellan::dialog_test {

using testing::ReadFile;
using testing::ReadText;
using testing::TempDir;
using testing::WriteFile;

inline fs::path g_pluginDir;

constexpr int kDone = 0;
constexpr int kCancelled = 6;
constexpr int kNoDialog = -1;
constexpr int kEditBox = 1002;
constexpr DWORD kWaitForEndMs = 5000;

// ---------------------------------------------------------------------------------------------
// The designed layout of every template. Texts are Shift-JIS (the tests are compiled with the
// execution charset CP932), as TextOf gives them through code page 932.

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEditStyle = kChild | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL |
                             WS_HSCROLL | WS_BORDER | WS_TABSTOP;
constexpr std::string_view kDialogFace = "ＭＳ Ｐゴシック";
constexpr int kDialogPoints = 9;

struct ControlLayout {
    int id;  // -1: no id
    std::string kind;  // window class: "Button", "Edit", "Static" or "ComboBox"
    std::string text;
    short x, y, cx, cy;
    DWORD style;  // as the template holds it
};

struct TemplateLayout {
    int number;
    bool extended;
    short cx, cy;
    std::string caption;
    std::vector<ControlLayout> controls;
    int focus = 0;  // the control with the focus when the dialog opens; 0: the first tab stop
};

inline ControlLayout Ok(short x, short y) { return {IDOK, "Button", "OK", x, y, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP}; }
inline ControlLayout Cancel(short x, short y) { return {IDCANCEL, "Button", "Cancel", x, y, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP}; }
inline ControlLayout GroupBox(std::string text, short x, short y, short cx, short cy) {
    return {-1, "Button", std::move(text), x, y, cx, cy, kChild | BS_GROUPBOX};
}
inline ControlLayout Radio(int id, std::string text, short x, short y, short cx, short cy, bool groupStart = false) {
    return {id, "Button", std::move(text), x, y, cx, cy, kChild | BS_AUTORADIOBUTTON | (groupStart ? WS_GROUP : 0)};
}

const std::string kWhole = "全て表示";
const std::string kFirstLine = "最初の1行だけ表示";
const std::string kSlashes = "全て表示するが改行部分は「/」で置換";
const std::string kCommentGroup = "コメントの表記方法";
const std::string kNameGroup = "キャラ名の表記方法";

const TemplateLayout kTemplate103{103, false, 187, 97, "設定",
                                {Ok(39, 76), Cancel(96, 76), GroupBox(kCommentGroup, 7, 7, 173, 60),
                                 Radio(1003, kWhole, 15, 23, 160, 10, true), Radio(1004, kFirstLine, 15, 37, 160, 10),
                                 Radio(1005, kSlashes, 15, 53, 160, 10)}};
const TemplateLayout kQuillet101{101, false, 187, 103, "設定",
                               {Ok(39, 82), Cancel(96, 82), GroupBox(kCommentGroup, 7, 7, 173, 60),
                                Radio(1001, kWhole, 15, 23, 160, 10, true), Radio(1002, kFirstLine, 15, 37, 160, 10),
                                Radio(1003, kSlashes, 15, 51, 160, 10)}};
const TemplateLayout kNameAndComment101{
    101, false, 187, 165, "設定",
    {Ok(39, 144), Cancel(96, 144), GroupBox(kNameGroup, 7, 7, 173, 58),
     Radio(1001, "アルファベット", 15, 22, 90, 10, true), Radio(1002, "日本語（フルネーム）", 15, 35, 95, 10),
     Radio(1006, "日本語（リプレイ情報準拠）", 15, 50, 95, 10), GroupBox(kCommentGroup, 7, 71, 173, 60),
     Radio(1003, kWhole, 15, 87, 160, 10, true), Radio(1004, kFirstLine, 15, 101, 160, 10),
     Radio(1005, kSlashes, 15, 117, 160, 10)}};
const TemplateLayout kSkarn101{101, false, 187, 59, "設定",
                             {Ok(39, 38), Cancel(96, 38),
                              {1003, "Button", "0バイトのリプレイファイルは自動的に削除する", 7, 7, 173, 12,
                               kChild | BS_AUTOCHECKBOX | WS_TABSTOP}}};
const TemplateLayout kSundrel101{101, true, 187, 77, "設定",
                               {Ok(38, 56), Cancel(95, 56), Radio(1001, "アルファベット", 15, 22, 90, 10, true),
                                GroupBox(kNameGroup, 7, 7, 173, 33), Radio(1002, "日本語", 111, 22, 59, 10)}};
const TemplateLayout kCommentEditor102{102, false, 275, 201, "コメントの編集",
                                     {Ok(81, 180), Cancel(142, 180), {kEditBox, "Edit", "", 7, 7, 261, 165, kEditStyle}},
                                     kEditBox};

// ---------------------------------------------------------------------------------------------
// The plug-ins

using testing::AllPlugins;
using testing::Choice;
using testing::ConfigLayout;
using testing::Opening;
using testing::PluginCase;
using testing::PluginNamed;
using testing::UserBlockPlugins;

// The template of the plug-in's configuration dialog as designed.
inline const TemplateLayout& ConfigTemplate(const PluginCase& plugin) {
    switch (plugin.config.layout) {
    case ConfigLayout::Comment103: return kTemplate103;
    case ConfigLayout::Comment101: return kQuillet101;
    case ConfigLayout::NameAndComment101: return kNameAndComment101;
    case ConfigLayout::ZeroDelete101: return kSkarn101;
    case ConfigLayout::Name101: return kSundrel101;
    }
    throw std::logic_error("no template for the layout");
}

inline std::string ParamName(const ::testing::TestParamInfo<PluginCase>& info) { return info.param.name; }

// ---------------------------------------------------------------------------------------------
// Files

// A private-profile file as sections of key/value pairs, in file order; blank lines ignored.
using Profile = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

inline Profile ParseProfile(const std::string& text) {
    Profile profile;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            profile.push_back({line.substr(1, line.size() - 2), {}});
        } else if (!profile.empty()) {
            std::size_t equals = line.find('=');
            profile.back().second.push_back({line.substr(0, equals), equals == std::string::npos ? "" : line.substr(equals + 1)});
        }
    }
    return profile;
}

// The plug-in file copied into folder, and loaded from there as the host loads it.
inline std::unique_ptr<PluginLibrary> LoadCopy(const std::string& name, const TempDir& folder) {
    std::string copy = folder.File(name + ".tvp");
    std::error_code error;
    fs::copy_file(g_pluginDir / (name + ".tvp"), copy, fs::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << "cannot copy " << name << ".tvp: " << error.message();
    auto library = std::make_unique<PluginLibrary>(copy);
    EXPECT_TRUE(library->Loaded()) << copy << ": " << library->Error();
    if (!library->Loaded() || !library->ConfigDialog || !library->EditDialog) return nullptr;
    return library;
}

// ---------------------------------------------------------------------------------------------
// Replays

inline Bytes Replay(const PluginCase& plugin, std::vector<BlockLayout> blocks) {
    return samples::BuildReplay(samples::ReplayOf(plugin.magic, "REPLAY-BODY", std::move(blocks)));
}

const std::string kSummary = "Name Alice\r\nScore 1234\r\n";

inline BlockLayout SummaryOf(const PluginCase& plugin) { return samples::Summary(kSummary, plugin.summaryTailZeros); }
inline BlockLayout CommentOf(const PluginCase& plugin, std::string_view text) { return samples::Comment(text, plugin.commentTailZeros); }

// The replay as the comment editor writes it: summary block first, then the comment block when
// the comment is not empty.
inline Bytes Rewritten(const PluginCase& plugin, std::string_view comment) {
    std::vector<BlockLayout> blocks = {SummaryOf(plugin)};
    if (!comment.empty()) blocks.push_back(CommentOf(plugin, comment));
    return Replay(plugin, blocks);
}

// ---------------------------------------------------------------------------------------------
// A live dialog, seen from the second thread

inline std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Texts are compared as Shift-JIS whatever the system's ANSI code page: the windows are read and
// written as UTF-16 and converted through code page 932 here ('?' for a character it lacks).
inline std::string ShiftJisOf(std::wstring_view wide) {
    if (wide.empty()) return {};
    int bytes = WideCharToMultiByte(932, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(932, 0, wide.data(), int(wide.size()), text.data(), bytes, nullptr, nullptr);
    return text;
}
inline std::wstring WideOf(std::string_view shiftJis) {
    if (shiftJis.empty()) return {};
    int units = MultiByteToWideChar(932, 0, shiftJis.data(), int(shiftJis.size()), nullptr, 0);
    std::wstring wide(std::size_t(units > 0 ? units : 0), L'\0');
    if (units > 0) MultiByteToWideChar(932, 0, shiftJis.data(), int(shiftJis.size()), wide.data(), units);
    return wide;
}

inline std::string TextOf(HWND window) {
    int length = GetWindowTextLengthW(window);
    std::wstring text(std::size_t(length) + 1, L'\0');
    int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(copied > 0 ? std::size_t(copied) : 0);
    return ShiftJisOf(text);
}

struct LiveControl {
    int id;  // low word of the control id, sign-extended: -1 for "no id"
    std::string kind;
    std::string text;
    DWORD style;
    DWORD exStyle;
};

struct FontFacts {
    HFONT handle = nullptr;
    LOGFONTA logfont{};
};

class LiveDialog {
public:
    explicit LiveDialog(HWND dialog, DWORD thread) : dialog_(dialog), thread_(thread) {}

    HWND Window() const { return dialog_; }
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    std::string Caption() const { return TextOf(dialog_); }
    std::string ClassName() const { return ClassOf(dialog_); }
    DWORD Style() const { return DWORD(GetWindowLongA(dialog_, GWL_STYLE)); }
    std::string Text(int id) const { return TextOf(Item(id)); }
    bool Checked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

    // The controls in the order of their windows, which is the order of the template.
    std::vector<LiveControl> Controls() const {
        std::vector<LiveControl> controls;
        for (HWND child = GetWindow(dialog_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            controls.push_back({int(short(LOWORD(GetDlgCtrlID(child)))), ClassOf(child), TextOf(child),
                                DWORD(GetWindowLongA(child, GWL_STYLE)), DWORD(GetWindowLongA(child, GWL_EXSTYLE))});
        return controls;
    }
    // The controls Tab visits, starting from the first tab stop.
    std::vector<int> TabOrder() const {
        std::vector<int> order;
        HWND first = GetNextDlgTabItem(dialog_, nullptr, FALSE);
        for (HWND at = first; at && order.size() < 20; at = GetNextDlgTabItem(dialog_, at, FALSE)) {
            order.push_back(GetDlgCtrlID(at));
            if (GetNextDlgTabItem(dialog_, at, FALSE) == first) break;
        }
        return order;
    }
    std::vector<int> CheckedOf(const std::vector<Choice>& choices) const {
        std::vector<int> checked;
        for (const Choice& choice : choices)
            for (int item : choice.items)
                if (Checked(item)) checked.push_back(item);
        std::sort(checked.begin(), checked.end());
        return checked;
    }
    // The window with the keyboard focus in the dialog's thread; null when there is none.
    HWND FocusWindow() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread_, &info) ? info.hwndFocus : nullptr;
    }
    int FocusId() const {
        HWND focus = FocusWindow();
        return focus ? GetDlgCtrlID(focus) : 0;
    }
    // The selection of an edit box (start, end); the caret when both are equal.
    std::pair<DWORD, DWORD> Selection(int id) const {
        DWORD start = 0, end = 0;
        SendMessageA(Item(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // The position after the last character of an edit box, in the units of its selection: the
    // start of its last line plus that line's length.
    DWORD EndOfText(int id) const {
        HWND box = Item(id);
        LRESULT lines = SendMessageA(box, EM_GETLINECOUNT, 0, 0);
        LRESULT lastLine = SendMessageA(box, EM_LINEINDEX, WPARAM(lines > 0 ? lines - 1 : 0), 0);
        return DWORD(lastLine + SendMessageA(box, EM_LINELENGTH, WPARAM(lastLine), 0));
    }
    int DefaultId() const {
        LRESULT result = SendMessageA(dialog_, DM_GETDEFID, 0, 0);
        return HIWORD(result) == DC_HASDEFID ? LOWORD(result) : 0;
    }
    FontFacts FontOf(HWND window) const {
        FontFacts facts;
        facts.handle = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
        LOGFONTW wide{};
        if (!facts.handle || !GetObjectW(facts.handle, sizeof wide, &wide)) return facts;
        // The same values, with the face name in Shift-JIS: both forms lay out every field before
        // the face name alike.
        LOGFONTA& font = facts.logfont;
        static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(LOGFONTW, lfFaceName));
        std::memcpy(&font, &wide, offsetof(LOGFONTW, lfFaceName));
        std::string face = ShiftJisOf(wide.lfFaceName).substr(0, LF_FACESIZE - 1);
        std::copy(face.begin(), face.end(), font.lfFaceName);
        return facts;
    }

    void Click(int id) const { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    void SetText(int id, const std::string& text) const { SetWideText(id, WideOf(text)); }
    // Any text a user can type, also characters that code page 932 lacks.
    void SetWideText(int id, const std::wstring& text) const { SetDlgItemTextW(dialog_, id, text.c_str()); }
    // The close box of the title bar.
    void PressCloseBox() const { PostMessageA(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0); }
    // Keys typed into a control, through the dialog's own message loop: the focus moves to the
    // control, the caret to the end of its text, then each key is posted ('\n' as the Return
    // key, whose character the loop makes) and the next waits until the text has changed.
    // False when a key changed nothing in time.
    bool Type(int id, const std::string& keys) const {
        HWND control = Item(id);
        PostMessageA(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
        PostMessageA(control, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
        return TypeInto(control, keys);
    }
    // Keys typed at once, into whatever has the focus, as a user who starts typing when the
    // dialog appears. False when there is no focus or a key changed nothing in time (typed onto
    // a button, the text stays as it was; Return on OK ends the dialog).
    bool TypeAtTheFocus(const std::string& keys) const {
        HWND focus = FocusWindow();
        return focus != nullptr && TypeInto(focus, keys);
    }
private:
    bool TypeInto(HWND control, const std::string& keys) const {
        for (char key : keys) {
            std::string before = TextOf(control);
            if (key == '\n') {
                PostMessageA(control, WM_KEYDOWN, VK_RETURN, 0x001C0001);
                PostMessageA(control, WM_KEYUP, VK_RETURN, 0xC01C0001);
            } else {
                PostMessageA(control, WM_CHAR, WPARAM(std::uint8_t(key)), 1);
            }
            DWORD waited = 0;
            while (IsWindow(control) && TextOf(control) == before && waited < kWaitForEndMs) {
                Sleep(5);
                waited += 5;
            }
            if (!IsWindow(control) || TextOf(control) == before) return false;
        }
        return true;
    }

    HWND dialog_;
    DWORD thread_;
};

// ---------------------------------------------------------------------------------------------
// Message boxes owned by a dialog

// Waits until the dialog's thread has handled everything sent or posted to it so far.
inline void Settle(const LiveDialog& dialog) { SendMessageA(dialog.Window(), WM_NULL, 0, 0); }

// A message box owned by the dialog, as the user sees it.
struct Question {
    bool shown = false;
    std::string caption;
    std::vector<std::string> texts;  // of its static controls
    std::vector<int> buttons;        // ids of its buttons
    int defaultId = 0;  // the button drawn as the default
    bool hasIcon = false;
};

struct OwnedBoxSearch {
    HWND owner;
    HWND found;
};

inline BOOL CALLBACK FindOwnedBox(HWND window, LPARAM search) {
    auto* box = reinterpret_cast<OwnedBoxSearch*>(search);
    if (ClassOf(window) == "#32770" && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == box->owner) {
        box->found = window;
        return FALSE;
    }
    return TRUE;
}

// Clicks item; when a message box appears, looks at it and answers with button.
inline Question ClickAndAnswer(const LiveDialog& dialog, int item, int button) {
    const DWORD thread = GetWindowThreadProcessId(dialog.Window(), nullptr);
    PostMessageA(dialog.Item(item), BM_CLICK, 0, 0);  // posted: the box blocks the dialog's thread
    OwnedBoxSearch search{dialog.Window(), nullptr};
    // Until the box shows or the dialog has ended without one.
    for (DWORD waited = 0; !search.found && IsWindow(dialog.Window()) && waited < kWaitForEndMs; waited += 10) {
        EnumThreadWindows(thread, FindOwnedBox, reinterpret_cast<LPARAM>(&search));
        if (!search.found) Sleep(10);
    }
    Question question;
    if (search.found) {
        HWND box = search.found;
        question.shown = true;
        question.caption = TextOf(box);
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            std::string kind = ClassOf(child);
            DWORD style = DWORD(GetWindowLongA(child, GWL_STYLE));
            if (kind == "Button") question.buttons.push_back(GetDlgCtrlID(child));
            if (kind == "Button" && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) question.defaultId = GetDlgCtrlID(child);
            if (kind == "Static" && (style & SS_TYPEMASK) == SS_ICON) question.hasIcon = true;
            else if (kind == "Static" && !TextOf(child).empty()) question.texts.push_back(TextOf(child));
        }
        std::sort(question.buttons.begin(), question.buttons.end());
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
        for (DWORD waited = 0; IsWindow(box) && waited < kWaitForEndMs; waited += 10) Sleep(10);
    }
    if (IsWindow(dialog.Window())) Settle(dialog);
    return question;
}

// ---------------------------------------------------------------------------------------------
// Running a dialog: the main thread opens it, a second thread handles it

struct DialogRun {
    int code = -99;
    bool appeared = false;     // a dialog window of the main thread showed up
    bool outlived = false;     // it was still there after the handler was done, and was closed by force
};

// Leaves a dialog without saving: by its close box, or with Cancel.
inline void LeaveWithoutSaving(const LiveDialog& dialog, bool closeBox) {
    if (closeBox)
        dialog.PressCloseBox();
    else
        dialog.Click(IDCANCEL);
}

// A run that a user left without saving: the dialog showed, ended on its own, and answered as
// cancelled.
inline void ExpectCancelledRun(const DialogRun& run) {
    EXPECT_TRUE(run.appeared);
    EXPECT_FALSE(run.outlived);
    EXPECT_EQ(run.code, kCancelled);
}

struct RunContext {
    DWORD thread = 0;
    std::function<void(LiveDialog&)> handle;
    std::atomic<bool> returned{false};
    DialogRun run;
};

inline BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    if (ClassOf(window) == "#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Ends a dialog that its handler left open: first whatever box it has opened, then the dialog
// with Cancel, then with WM_CLOSE, until it is gone or its call has returned. A dialog left open
// would keep its call, and the whole run, waiting.
inline void CloseLeftOpen(HWND dialog, RunContext* context) {
    for (int attempt = 0; IsWindow(dialog) && !context->returned; ++attempt) {
        OwnedBoxSearch box{dialog, nullptr};
        EnumThreadWindows(context->thread, FindOwnedBox, reinterpret_cast<LPARAM>(&box));
        if (box.found) {
            // The answer that saves least: Cancel, else No, else OK (a box with OK alone).
            int answer = IDOK;
            if (GetDlgItem(box.found, IDCANCEL))
                answer = IDCANCEL;
            else if (GetDlgItem(box.found, IDNO))
                answer = IDNO;
            PostMessageA(box.found, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
        }
        if (attempt % 2 == 0)
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        else
            PostMessageA(dialog, WM_CLOSE, 0, 0);
        for (DWORD waited = 0; IsWindow(dialog) && waited < kWaitForEndMs; waited += 10) Sleep(10);
    }
}

inline DWORD WINAPI HandleDialog(void* argument) {
    auto* context = static_cast<RunContext*>(argument);
    // No time limit: on a slow machine a dialog may take long to show, and a handler that gave
    // up would leave it open for good. A dialog that never shows meets the script's time limit.
    HWND dialog = nullptr;
    while (!dialog && !context->returned) {
        EnumThreadWindows(context->thread, FindDialog, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog) Sleep(10);
    }
    if (dialog) {
        context->run.appeared = true;
        LiveDialog live(dialog, context->thread);
        context->handle(live);
        for (DWORD waited = 0; IsWindow(dialog) && waited < kWaitForEndMs; waited += 10) Sleep(10);
        if (IsWindow(dialog) && !context->returned) {
            context->run.outlived = true;
            CloseLeftOpen(dialog, context);
        }
    }
    return 0;
}

// Calls open (ConfigDialog or EditDialog) on this thread while a second thread waits for its
// dialog and runs handle on it; handle ends the dialog with a button or the close box.
inline DialogRun RunDialog(const std::function<int()>& open, std::function<void(LiveDialog&)> handle) {
    RunContext context;
    context.thread = GetCurrentThreadId();
    context.handle = std::move(handle);
    HANDLE worker = CreateThread(nullptr, 0, HandleDialog, &context, 0, nullptr);
    if (!worker) {
        ADD_FAILURE() << "no second thread";
        return {};
    }
    context.run.code = open();
    context.returned = true;
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
    return context.run;
}

// ---------------------------------------------------------------------------------------------
// What every dialog shows, whatever its state

// Caption, font, controls in template order with their classes, texts and kinds, the tab
// order, the default button and the focus (the first tab stop, unless the dialog puts it
// elsewhere): what the user sees of the template.
struct Appearance {
    std::string className, caption;
    DWORD style = 0;
    FontFacts font;
    std::vector<LiveControl> controls;
    std::vector<int> tabOrder;
    int defaultId = 0, focusId = 0;
};

inline Appearance Observe(const LiveDialog& dialog) {
    return {dialog.ClassName(), dialog.Caption(),      dialog.Style(),     dialog.FontOf(dialog.Window()),
            dialog.Controls(),  dialog.TabOrder(),     dialog.DefaultId(), dialog.FocusId()};
}

inline int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

inline int PixelsOfPoints(int points) { return MulDiv(points, ScreenDpi(), 72); }

// checked: the radio buttons checked when the dialog was looked at. Tab stops at the template's
// tab stops and, as the system has it, at the checked button of each radio group.
inline void ExpectAppearance(const Appearance& seen, const TemplateLayout& templateLayout, const std::vector<int>& checked = {}) {
    EXPECT_EQ(seen.className, "#32770");
    EXPECT_EQ(seen.caption, templateLayout.caption);
    constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    EXPECT_EQ(seen.style & kFrame, kFrame);
    EXPECT_EQ(std::string(seen.font.logfont.lfFaceName), kDialogFace);
    EXPECT_EQ(seen.font.logfont.lfHeight, -PixelsOfPoints(kDialogPoints));
    ASSERT_EQ(seen.controls.size(), templateLayout.controls.size());
    std::vector<int> tabStops;
    for (std::size_t i = 0; i < templateLayout.controls.size(); ++i) {
        const ControlLayout& expected = templateLayout.controls[i];
        const LiveControl& control = seen.controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + " (" + std::to_string(expected.id) + ")");
        EXPECT_EQ(control.id, expected.id);
        EXPECT_EQ(control.kind, expected.kind);
        if (expected.kind == "Button") {
            EXPECT_EQ(control.text, expected.text);
            EXPECT_EQ(control.style & BS_TYPEMASK, expected.style & BS_TYPEMASK);
        } else if (expected.kind == "Static") {
            EXPECT_EQ(control.text, expected.text);
            EXPECT_EQ(control.style & (SS_TYPEMASK | SS_CENTERIMAGE), expected.style & (SS_TYPEMASK | SS_CENTERIMAGE));
        } else if (expected.kind == "ComboBox") {
            constexpr DWORD kComboKinds = CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST;
            EXPECT_EQ(control.style & kComboKinds, expected.style & kComboKinds);
        } else {
            constexpr DWORD kEditKinds = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL;
            EXPECT_EQ(control.style & kEditKinds, expected.style & kEditKinds);
            EXPECT_TRUE((control.style & WS_BORDER) || (control.exStyle & WS_EX_CLIENTEDGE)) << "edit box without border";
        }
        EXPECT_EQ(control.style & WS_GROUP, expected.style & WS_GROUP);
        // Tab skips a disabled control (the record editors disable what a replay cannot change).
        bool radio = (expected.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && expected.kind == "Button";
        bool enabled = !(control.style & WS_DISABLED);
        if (enabled && ((expected.style & WS_TABSTOP) || (radio && std::count(checked.begin(), checked.end(), expected.id))))
            tabStops.push_back(expected.id);
    }
    EXPECT_EQ(seen.tabOrder, tabStops);
    EXPECT_EQ(seen.defaultId, IDOK);
    ASSERT_FALSE(tabStops.empty());
    EXPECT_EQ(seen.focusId, templateLayout.focus != 0 ? templateLayout.focus : tabStops.front());  // else the first tab stop
}

inline std::string Settings(const PluginCase& plugin, const std::string& lines) {
    return "[other.tvp]\r\nCommentBlt=1\r\nNameBlt=1\r\n[" + plugin.Section() + "]\r\n" + lines + "\r\n";
}

// ---------------------------------------------------------------------------------------------
// The templates, read from the plug-in files' resources

class TemplateReader {
public:
    explicit TemplateReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Ok() const { return ok_; }
    void Align() { at_ = (at_ + 3) & ~std::size_t(3); }
    std::uint16_t Word() {
        if (at_ + 2 > size_) return ok_ = false, 0;
        std::uint16_t value = std::uint16_t(data_[at_] | data_[at_ + 1] << 8);
        at_ += 2;
        return value;
    }
    std::uint32_t Dword() {
        std::uint32_t low = Word();
        return low | std::uint32_t(Word()) << 16;
    }
    std::wstring String() {
        std::wstring text;
        while (ok_) {
            wchar_t c = wchar_t(Word());
            if (c == 0) break;
            text.push_back(c);
        }
        return text;
    }
    // A name or an ordinal: "#n" for an ordinal.
    std::wstring NameOrOrdinal() {
        std::uint16_t first = Word();
        if (first == 0xFFFF) return L"#" + std::to_wstring(Word());
        if (first == 0) return L"";
        std::wstring text(1, wchar_t(first));
        return text + String();
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

inline std::string Ansi(const std::wstring& text) {
    int size = WideCharToMultiByte(932, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(932, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

inline std::wstring Wide(const std::string& text) {
    int size = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(std::size_t(size), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), out.data(), size);
    return out;
}

struct ParsedControl {
    DWORD style, exStyle;
    short x, y, cx, cy;
    int id;
    std::wstring kind, text;
};

struct ParsedTemplate {
    bool extended = false;
    DWORD style = 0, exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring menu, windowClass, caption, face;
    int points = 0, weight = -1, italic = -1, charset = -1;
    std::vector<ParsedControl> controls;
};

// Both layouts: DLGTEMPLATE with DLGITEMTEMPLATEs, and the extended DLGTEMPLATEEX.
inline std::optional<ParsedTemplate> ParseTemplate(const std::uint8_t* data, std::size_t size) {
    TemplateReader in(data, size);
    ParsedTemplate parsed;
    std::uint16_t count = 0;
    if (size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF) {
        parsed.extended = true;
        in.Dword();  // version and signature
        in.Dword();  // help id
        parsed.exStyle = in.Dword();
        parsed.style = in.Dword();
    } else {
        parsed.style = in.Dword();
        parsed.exStyle = in.Dword();
    }
    count = in.Word();
    parsed.x = short(in.Word());
    parsed.y = short(in.Word());
    parsed.cx = short(in.Word());
    parsed.cy = short(in.Word());
    parsed.menu = in.NameOrOrdinal();
    parsed.windowClass = in.NameOrOrdinal();
    parsed.caption = in.String();
    if (parsed.style & DS_SETFONT) {
        parsed.points = in.Word();
        if (parsed.extended) {
            parsed.weight = in.Word();
            std::uint16_t italicAndCharset = in.Word();
            parsed.italic = italicAndCharset & 0xFF;
            parsed.charset = italicAndCharset >> 8;
        }
        parsed.face = in.String();
    }
    for (std::uint16_t i = 0; i < count && in.Ok(); ++i) {
        in.Align();
        ParsedControl control{};
        if (parsed.extended) {
            in.Dword();  // help id
            control.exStyle = in.Dword();
            control.style = in.Dword();
        } else {
            control.style = in.Dword();
            control.exStyle = in.Dword();
        }
        control.x = short(in.Word());
        control.y = short(in.Word());
        control.cx = short(in.Word());
        control.cy = short(in.Word());
        control.id = parsed.extended ? int(in.Dword()) : int(short(in.Word()));
        control.kind = in.NameOrOrdinal();
        control.text = in.NameOrOrdinal();
        std::uint16_t extra = in.Word();
        for (std::uint16_t skip = 0; skip < (extra + 1) / 2; ++skip) in.Word();
        parsed.controls.push_back(control);
    }
    if (!in.Ok()) return std::nullopt;
    return parsed;
}

// The dialog template number of the plug-in file, or nothing when the file has none.
inline std::optional<ParsedTemplate> ReadTemplate(const std::string& name, int number) {
    std::string file = (g_pluginDir / (name + ".tvp")).string();
    HMODULE module = LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        ADD_FAILURE() << "cannot open " << file << " as a data file";
        return std::nullopt;
    }
    std::optional<ParsedTemplate> parsed;
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(number), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    if (resource) {
        HGLOBAL loaded = LoadResource(module, resource);
        const void* data = loaded ? LockResource(loaded) : nullptr;
        if (data) parsed = ParseTemplate(static_cast<const std::uint8_t*>(data), SizeofResource(module, resource));
    }
    FreeLibrary(module);
    return parsed;
}

// The predefined classes of a template by their ordinals.
inline std::wstring KindOrdinal(const std::string& kind) {
    if (kind == "Edit") return L"#129";
    if (kind == "Static") return L"#130";
    if (kind == "ComboBox") return L"#133";
    return L"#128";
}

inline void ExpectTemplate(const std::string& plugin, const TemplateLayout& templateLayout) {
    SCOPED_TRACE(plugin + " template " + std::to_string(templateLayout.number));
    std::optional<ParsedTemplate> parsed = ReadTemplate(plugin, templateLayout.number);
    ASSERT_TRUE(parsed) << "no dialog resource " << templateLayout.number;
    EXPECT_EQ(parsed->extended, templateLayout.extended);
    EXPECT_EQ(parsed->style, kDialogStyle);
    EXPECT_EQ(parsed->exStyle, 0u);
    EXPECT_EQ(parsed->x, 0);
    EXPECT_EQ(parsed->y, 0);
    EXPECT_EQ(parsed->cx, templateLayout.cx);
    EXPECT_EQ(parsed->cy, templateLayout.cy);
    EXPECT_EQ(parsed->menu, L"");
    EXPECT_EQ(parsed->windowClass, L"");
    EXPECT_EQ(parsed->caption, Wide(templateLayout.caption));
    EXPECT_EQ(parsed->face, Wide(std::string(kDialogFace)));
    EXPECT_EQ(Ansi(parsed->face), kDialogFace);
    EXPECT_EQ(parsed->points, kDialogPoints);
    if (templateLayout.extended) {
        EXPECT_EQ(parsed->weight, FW_NORMAL);
        EXPECT_EQ(parsed->italic, 0);
        EXPECT_EQ(parsed->charset, SHIFTJIS_CHARSET);
    }
    ASSERT_EQ(parsed->controls.size(), templateLayout.controls.size());
    for (std::size_t i = 0; i < templateLayout.controls.size(); ++i) {
        const ControlLayout& expected = templateLayout.controls[i];
        const ParsedControl& control = parsed->controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + " (" + std::to_string(expected.id) + ")");
        EXPECT_EQ(control.id, expected.id);
        EXPECT_EQ(control.kind, KindOrdinal(expected.kind));
        EXPECT_EQ(control.text, Wide(expected.text));
        EXPECT_EQ(Ansi(control.text), expected.text);
        EXPECT_EQ(control.x, expected.x);
        EXPECT_EQ(control.y, expected.y);
        EXPECT_EQ(control.cx, expected.cx);
        EXPECT_EQ(control.cy, expected.cy);
        EXPECT_EQ(control.style, expected.style) << std::hex << control.style << " " << expected.style;
        EXPECT_EQ(control.exStyle, 0u);
    }
}

}  // namespace pellan::dialog_test
