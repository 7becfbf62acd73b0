// The settings store: IniFile over real files, and LoadSettings/SaveSettings with the sections
// and keys of the plug-ins, loaded from a plug-in file in a temporary folder; and the version
// file that lies beside that plug-in file.
#include "frame/settings.h"
#include "frame/versus_files.h"
#include "util/system_path.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/test_support.h"

namespace pellan {
namespace {

// Where a write lands shows where SetPath put the file.
TEST(IniFileSetPath, RelativePathsGoBelowTheBaseDirectory) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "host");
    std::filesystem::create_directory(dir.Path() / "host" / "sub");
    const std::string host = dir.File("host");
    const std::string full = dir.File("full.ini");
    struct Case {
        std::string path;
        std::string base;
        std::string written;  // below the temporary folder; empty: no settings file
    };
    const std::vector<Case> cases = {
        {"pellan_tvp.ini", host, "host/pellan_tvp.ini"},
        {"sub/pellan_tvp.ini", host, "host/sub/pellan_tvp.ini"},
        {full, host, "full.ini"},  // a full path: the base is not used
        {full, "", "full.ini"},
        {"pellan_tvp.ini", "", ""},  // the base could not be learnt: no file in some other folder
        {"", host, ""},
    };
    // The working folder is one of the test's own while the cases run: a file written beside it
    // would show there, and go with the temporary folder.
    struct WorkingFolder {
        std::filesystem::path before = std::filesystem::current_path();
        explicit WorkingFolder(const std::filesystem::path& folder) {
            std::filesystem::create_directory(folder);
            std::filesystem::current_path(folder);
        }
        ~WorkingFolder() { std::filesystem::current_path(before); }
    };
    const std::filesystem::path working = dir.Path() / "working";
    WorkingFolder inWorking(working);
    for (const Case& c : cases) {
        IniFile ini;
        ini.SetPath(c.path, c.base);
        EXPECT_EQ(ini.WriteInt("section", "key", 7), !c.written.empty()) << c.path << " in " << c.base;
        if (c.written.empty()) continue;
        const std::filesystem::path written = dir.Path() / c.written;
        EXPECT_TRUE(std::filesystem::exists(written)) << c.path << " in " << c.base;
        EXPECT_EQ(ini.ReadInt("section", "key", 0), 7) << c.path << " in " << c.base;
        std::filesystem::remove(written);
    }
    EXPECT_TRUE(std::filesystem::is_empty(working)) << "a settings file went to the working folder";
    // A host in the root folder: one separator between the folder and the name.
    EXPECT_EQ(SystemPathInFolder("/", "pellan_tvp.ini"), "/pellan_tvp.ini");
}

class IniFileTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::string path = dir.File("pellan_tvp.ini");
    IniFile ini;
    void SetUp() override { ini.SetPath(path, ""); }
};

TEST_F(IniFileTest, ReadIntInRangeFallsBackOutsideTheRange) {
    testing::WriteFile(path, "[p.tvp]\r\nlow=-1\r\nhigh=3\r\nin=2\r\nzero=0\r\nempty=\r\n");
    struct Case {
        std::string_view key;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {{"low", 1}, {"high", 1}, {"in", 2}, {"zero", 0}, {"empty", 1}, {"missing", 1}};
    for (const Case& c : cases) EXPECT_EQ(ini.ReadIntInRange("p.tvp", c.key, 1, 0, 2), c.expected) << c.key;
    EXPECT_EQ(ini.ReadInt("p.tvp", "high", 1), 3);
    EXPECT_EQ(ini.ReadInt("other.tvp", "high", 1), 1);
    // a value out of range is not written back
    EXPECT_EQ(testing::ReadText(path), "[p.tvp]\r\nlow=-1\r\nhigh=3\r\nin=2\r\nzero=0\r\nempty=\r\n");
}

TEST_F(IniFileTest, ReadBoolIsAnyNonZeroNumber) {
    testing::WriteFile(path, "[Skarn.tvp]\r\nseven=7\r\nzero=0\r\nminus=-1\r\n");
    EXPECT_TRUE(ini.ReadBool("Skarn.tvp", "seven", false));
    EXPECT_TRUE(ini.ReadBool("Skarn.tvp", "minus", false));
    EXPECT_FALSE(ini.ReadBool("Skarn.tvp", "zero", true));
    EXPECT_TRUE(ini.ReadBool("Skarn.tvp", "missing", true));
    EXPECT_FALSE(ini.ReadBool("Skarn.tvp", "missing", false));
}

TEST_F(IniFileTest, WritesDecimalText) {
    ini.WriteInt("p.tvp", "A", -12);
    ini.WriteInt("p.tvp", "B", 1);
    ini.WriteInt("p.tvp", "C", 0);
    EXPECT_EQ(testing::ReadText(path), "[p.tvp]\r\nA=-12\r\nB=1\r\nC=0\r\n");
}

// Makes a folder the current directory for the life of the object.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~CurrentDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

TEST(IniFileEmptyPath, ReadsDefaultsAndWritesNothing) {
    testing::TempDir dir;
    CurrentDirectory inside(dir.path());
    testing::WriteFile(dir.File("pellan_tvp.ini"), "[p.tvp]\r\nk=2\r\n");
    IniFile ini;
    EXPECT_EQ(ini.ReadInt("p.tvp", "k", 5), 5);
    EXPECT_TRUE(ini.ReadBool("p.tvp", "k", true));
    EXPECT_FALSE(ini.WriteInt("p.tvp", "k", 1));  // nothing written is never a success
    EXPECT_FALSE(ini.WriteInt("p.tvp", "z", 1));
    EXPECT_EQ(testing::ReadText(dir.File("pellan_tvp.ini")), "[p.tvp]\r\nk=2\r\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"pellan_tvp.ini"});
}

// A settings file that cannot be written: the write says so, the save stops, and nothing
// appears anywhere.
TEST(IniFileWrite, FailsWhereTheFileCannotBeWritten) {
    constexpr SettingEntry kKeys[] = {{SettingKey::NameBlt, 0, 0, 2}, {SettingKey::CommentBlt, 0, 0, 2}};
    const SettingsTable settingsTable{"mossel.tvp", kKeys};
    struct Case {
        const char* what;
        std::string file;  // relative to the test's folder
        bool folderInItsPlace;
    };
    const std::vector<Case> cases = {
        {"its folder does not exist", "missing/pellan_tvp.ini", false},
        {"a folder in its place", "pellan_tvp.ini", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        if (c.folderInItsPlace) std::filesystem::create_directory(dir.File(c.file));
        IniFile ini;
        ini.SetPath(dir.File(c.file), "");
        EXPECT_FALSE(ini.WriteInt("mossel.tvp", "CommentBlt", 1));
        EXPECT_FALSE(SaveSettings(settingsTable, ini, PluginSettings{}));
        EXPECT_EQ(dir.Names(), c.folderInItsPlace ? std::vector<std::string>{c.file} : std::vector<std::string>{});
        if (c.folderInItsPlace) {
            EXPECT_TRUE(std::filesystem::is_directory(dir.File(c.file)));
        }
    }
}

// The settings of the plug-ins, as their descriptors give them.
constexpr SettingEntry kCommentOnly[] = {{SettingKey::CommentBlt, 0, 0, 2}};
constexpr SettingEntry kMossel[] = {{SettingKey::NameBlt, 0, 0, 2}, {SettingKey::CommentBlt, 0, 0, 2}};
constexpr SettingEntry kPeltra[] = {{SettingKey::NameBlt, 2, 0, 2}, {SettingKey::CommentBlt, 0, 0, 2}};
constexpr SettingEntry kSkarn[] = {{SettingKey::ZeroDelete, 0, 0, 1}};
constexpr SettingEntry kSundrel[] = {{SettingKey::NameBlt, 0, 0, 1}};
const SettingsTable kVareskSettings{"varesk.tvp", kCommentOnly};
const SettingsTable kKolbrinSettings{"kolbrin.tvp", kCommentOnly};
const SettingsTable kMosselSettings{"mossel.tvp", kMossel};
const SettingsTable kPeltraSettings{"peltra.tvp", kPeltra};
const SettingsTable kSkarnSettings{"Skarn.tvp", kSkarn};
const SettingsTable kSundrelSettings{"sundrel.tvp", kSundrel};

// A plug-in file in a temporary folder, loaded; its handle is an address inside it.
class PluginFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(PELLAN_UNIT_MODULE, dir.File("plugin.tvp"));
        library = ::dlopen(dir.File("plugin.tvp").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        module = ::dlsym(library, "pellan_unit_module_anchor");
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        if (library) ::dlclose(library);
    }
    PluginSettings Load(const SettingsTable& settingsTable, IniFile& ini) {
        PluginSettings settings;
        LoadSettings(settingsTable, module, "/nowhere", ini, settings);  // a full path: the base is not used
        return settings;
    }

    testing::TempDir dir;
    std::string iniPath = dir.File("pellan_tvp.ini");
    void* library = nullptr;
    void* module = nullptr;
};

TEST_F(PluginFolderTest, WithoutAFileEveryKeyHasItsDefault) {
    IniFile ini;
    PluginSettings mossel = Load(kMosselSettings, ini);
    EXPECT_EQ(mossel[SettingKey::NameBlt], 0);
    EXPECT_EQ(mossel[SettingKey::CommentBlt], 0);
    PluginSettings peltra = Load(kPeltraSettings, ini);
    EXPECT_EQ(peltra[SettingKey::NameBlt], 2);
    EXPECT_EQ(peltra[SettingKey::CommentBlt], 0);
    EXPECT_FALSE(Load(kSkarnSettings, ini)[SettingKey::ZeroDelete]);
    EXPECT_EQ(Load(kSundrelSettings, ini)[SettingKey::NameBlt], 0);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"plugin.tvp"});  // reading creates nothing
    // The settings file is the one beside the plug-in file.
    EXPECT_TRUE(ini.WriteInt("mossel.tvp", "NameBlt", 1));
    EXPECT_TRUE(std::filesystem::exists(iniPath));
}

TEST_F(PluginFolderTest, EachPluginReadsItsOwnSectionWithinItsRanges) {
    testing::WriteFile(iniPath,
                       "[varesk.tvp]\r\nCommentBlt=2\r\n"
                       "[kolbrin.tvp]\r\nCommentBlt=1\r\n"
                       "[mossel.tvp]\r\nNameBlt=-1\r\nCommentBlt=3\r\n"
                       "[peltra.tvp]\r\nNameBlt=1\r\nCommentBlt=2\r\n"
                       "[Skarn.tvp]\r\nZeroDelete=7\r\n"
                       "[sundrel.tvp]\r\nNameBlt=2\r\n");
    IniFile ini;
    EXPECT_EQ(Load(kVareskSettings, ini)[SettingKey::CommentBlt], 2);
    EXPECT_EQ(Load(kKolbrinSettings, ini)[SettingKey::CommentBlt], 1);
    PluginSettings mossel = Load(kMosselSettings, ini);
    EXPECT_EQ(mossel[SettingKey::NameBlt], 0);
    EXPECT_EQ(mossel[SettingKey::CommentBlt], 0);
    PluginSettings peltra = Load(kPeltraSettings, ini);
    EXPECT_EQ(peltra[SettingKey::NameBlt], 1);
    EXPECT_EQ(peltra[SettingKey::CommentBlt], 2);
    EXPECT_TRUE(Load(kSkarnSettings, ini)[SettingKey::ZeroDelete]);
    EXPECT_EQ(Load(kSundrelSettings, ini)[SettingKey::NameBlt], 0);  // 2 is outside 0 to 1
}

TEST_F(PluginFolderTest, SavingWithoutAFileCreatesItInKeyOrder) {
    IniFile ini;
    PluginSettings settings = Load(kPeltraSettings, ini);
    EXPECT_TRUE(SaveSettings(kPeltraSettings, ini, settings));  // OK without a change
    EXPECT_EQ(testing::ReadText(iniPath), "[peltra.tvp]\r\nNameBlt=2\r\nCommentBlt=0\r\n");
    settings[SettingKey::ZeroDelete] = 1;  // not a key of this plug-in: never written
    settings[SettingKey::CommentBlt] = 1;
    SaveSettings(kPeltraSettings, ini, settings);
    EXPECT_EQ(testing::ReadText(iniPath), "[peltra.tvp]\r\nNameBlt=2\r\nCommentBlt=1\r\n");
}

TEST_F(PluginFolderTest, TwoPluginsInOneFileNeverMix) {
    IniFile vareskIni, kolbrinIni;
    PluginSettings varesk = Load(kVareskSettings, vareskIni);
    PluginSettings kolbrin = Load(kKolbrinSettings, kolbrinIni);
    kolbrin[SettingKey::CommentBlt] = 1;
    SaveSettings(kKolbrinSettings, kolbrinIni, kolbrin);
    varesk[SettingKey::CommentBlt] = 2;
    SaveSettings(kVareskSettings, vareskIni, varesk);

    IniFile fresh;
    EXPECT_EQ(Load(kVareskSettings, fresh)[SettingKey::CommentBlt], 2);
    EXPECT_EQ(Load(kKolbrinSettings, fresh)[SettingKey::CommentBlt], 1);
    EXPECT_EQ(testing::ReadText(iniPath), "[kolbrin.tvp]\r\nCommentBlt=1\r\n[varesk.tvp]\r\nCommentBlt=2\r\n");

    PluginSettings skarn;
    skarn[SettingKey::ZeroDelete] = 1;
    SaveSettings(kSkarnSettings, fresh, skarn);
    EXPECT_TRUE(Load(kSkarnSettings, fresh)[SettingKey::ZeroDelete]);
    EXPECT_EQ(Load(kVareskSettings, fresh)[SettingKey::CommentBlt], 2);
}

// The version file beside the plug-in file is read only up to the size of any real one: a
// larger file (sparse here) is refused and leaves the table empty, so every version shows as
// "Unknown"; one of exactly that size is read.
TEST_F(PluginFolderTest, AVersionFileOverTheLargestSizeIsRefused) {
    const std::string path = dir.File("SkarnVersion.txt");
    testing::WriteFile(path, "2005/03/01:Ver1.03\n");
    struct Case {
        std::uint64_t size;
        std::size_t entries;
    };
    const Case cases[] = {{kLargestVersionFile, 1}, {kLargestVersionFile + 1, 0}, {3'000'000'000ull, 0}};
    for (const Case& c : cases) {
        std::filesystem::resize_file(path, c.size);
        const VersionTable table = LoadVersionTable(module, "SkarnVersion.txt");
        EXPECT_EQ(table.size(), c.entries) << c.size;
        EXPECT_EQ(LookupVersion(table, "2005/03/05"), c.entries ? "Ver1.03" : kUnknownVersion) << c.size;
    }
}

}  // namespace
}  // namespace pellan
