// The export tests: every plug-in file of a folder, loaded the way the host loads them
// (LoadLibraryA/GetProcAddress on Windows, dlopen/dlsym on Linux) and driven through their
// exports only.
//
//   pellan_export_tests [gtest options] <folder with the .tvp files>
//   PELLAN_PLUGIN_DIR=<folder> pellan_export_tests [gtest options]
//
// Every path handed to a plug-in is absolute: four of them make the host's directory the
// current directory while they load.
#include "tests/exports/export_fixture.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string dir;
    if (argc > 1) {
        dir = argv[1];
    } else if (const char* fromEnvironment = std::getenv("PELLAN_PLUGIN_DIR")) {
        dir = fromEnvironment;
    }
    if (dir.empty()) {
        std::cerr << "usage: " << argv[0] << " [gtest options] <folder with the .tvp files>\n"
                  << "       (or set PELLAN_PLUGIN_DIR)\n";
        return 2;
    }
    std::error_code error;
    pellan::exports_test::g_pluginDir = fs::absolute(dir, error);
    if (error || !fs::is_directory(pellan::exports_test::g_pluginDir)) {
        std::cerr << "not a folder: " << dir << "\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
