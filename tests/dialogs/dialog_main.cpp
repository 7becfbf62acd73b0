// The dialogs of the Windows plug-in files (32- or 64-bit, as built) as the user meets them,
// under wine and Xvfb with code page 932. Each plug-in file is copied into a fresh folder (where it finds its settings
// file) and loaded with LoadLibraryA. The main thread calls ConfigDialog or EditDialog; a second
// thread finds the dialog among the main thread's windows, looks at it through the ANSI calls,
// changes its controls and presses a button or the close box. The test then checks the end
// code, the settings file and the replay's bytes. The templates themselves are read from the
// files' resources and compared with the layout the dialogs are designed with.
//
//   pellan_dialog_tests [gtest options] <folder with the .tvp files of this build>
#include "tests/dialogs/dialog_fixture.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " [gtest options] <folder with the .tvp files of this build>\n";
        return 2;
    }
    if (GetACP() != 932) {
        std::cerr << "the ANSI code page is " << GetACP() << ", not 932: run with LC_ALL=ja_JP.UTF-8\n";
        return 2;
    }
    std::error_code error;
    pellan::dialog_test::g_pluginDir = fs::absolute(argv[1], error);
    if (error || !fs::is_directory(pellan::dialog_test::g_pluginDir)) {
        std::cerr << "not a folder: " << argv[1] << "\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
