// The dialogs of the Windows plug-in files (32- or 64-bit, as built) as the user meets them,
// under wine and Xvfb with code page 932 (or the code page --code-page names: the comment editor
// runs once more under 65001). Each plug-in file is copied into a fresh folder (where it finds its settings
// file) and loaded with LoadLibraryA. The main thread calls ConfigDialog or EditDialog; a second
// thread finds the dialog among the main thread's windows, looks at it (texts through code page 932),
// changes its controls and presses a button or the close box. The test then checks the end
// code, the settings file and the replay's bytes. The templates themselves are read from the
// files' resources and compared with the layout the dialogs are designed with.
//
//   pellan_dialog_tests [gtest options] [--code-page=N] [--dpi=N] <folder with the .tvp files of this build>
// With --dpi the program makes itself DPI-aware, as a host that scales its dialogs is, and
// checks that the screen has that DPI (wine's LogPixels; scripts/run-dialog-tests.sh sets 144
// for a pass of the comment editor at 150%).
#include "tests/dialogs/dialog_fixture.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view kCodePageOption = "--code-page=";
    constexpr std::string_view kDpiOption = "--dpi=";
    unsigned expected = 932;
    int dpi = 0;  // none asked: the system's
    int folder = 1;
    for (; folder + 1 < argc; ++folder) {
        const std::string_view option(argv[folder]);
        if (option.substr(0, kCodePageOption.size()) == kCodePageOption)
            expected = unsigned(std::strtoul(argv[folder] + kCodePageOption.size(), nullptr, 10));
        else if (option.substr(0, kDpiOption.size()) == kDpiOption)
            dpi = int(std::strtol(argv[folder] + kDpiOption.size(), nullptr, 10));
        else
            break;
    }
    if (argc != folder + 1) {
        std::cerr << "usage: " << argv[0] << " [gtest options] [--code-page=N] [--dpi=N] <folder with the .tvp files of this build>\n";
        return 2;
    }
    // A run at another DPI than the one it was meant for would prove nothing either.
    if (dpi != 0) {
        SetProcessDPIAware();
        const int screen = pellan::dialog_test::ScreenDpi();
        if (screen != dpi) {
            std::cerr << "the screen has " << screen << " DPI, not " << dpi << " (wine's LogPixels, see scripts/run-dialog-tests.sh)\n";
            return 2;
        }
    }
    // A run under another code page than the one it was meant for would prove nothing.
    if (GetACP() != expected) {
        std::cerr << "the ANSI code page is " << GetACP() << ", not " << expected
                  << " (932: LC_ALL=ja_JP.UTF-8; 65001: LC_ALL=hi_IN.UTF-8, see scripts/run-dialog-tests.sh)\n";
        return 2;
    }
    std::error_code error;
    pellan::dialog_test::g_pluginDir = fs::absolute(argv[folder], error);
    if (error || !fs::is_directory(pellan::dialog_test::g_pluginDir)) {
        std::cerr << "not a folder: " << argv[folder] << "\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
