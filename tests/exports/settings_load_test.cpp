// Settings: "pellan_tvp.ini" beside the plug-in file, one section per plug-in, read once, by the
// first call that needs them. Each case loads a copy of the plug-in from a fresh folder.
#include "tests/exports/export_fixture.h"

namespace pellan::exports_test {
namespace {

// The comment slot of the loaded plug-in's row for a replay with the comment.
std::string ShownComment(PluginLibrary& library, const PluginCase& plugin, const std::string& comment) {
    if (!library.Loaded() || !library.GetFileInfoList) return "<not loaded>";
    Bytes image = BuildReplay(ReplayWith(plugin, "Name x\r\n", comment));
    DataResult row = CallData(library.GetFileInfoList, image.data(), std::uint32_t(image.size()));
    EXPECT_EQ(row.status, kDone);
    if (!row.buffer) return "<no row>";
    return SlotText(row.buffer.get(), std::size_t(plugin.SlotOf("コメント")));
}

// Loads a copy of the plug-in from the folder and gives its comment slot for the comment.
std::string ShownComment(const TempDir& folder, const PluginCase& plugin, const std::string& comment) {
    std::unique_ptr<PluginLibrary> loaded = LoadPluginCopy(folder, plugin);
    return ShownComment(*loaded, plugin, comment);
}

struct SettingsCase {
    std::string what;
    std::string plugin;
    const char* ini;  // null: no settings file
    std::string comment;
    std::string shown;
};

const char* const kTwoSections = "[varesk.tvp]\r\nCommentBlt=1\r\n\r\n[kolbrin.tvp]\r\nCommentBlt=2\r\n";

const SettingsCase kSettingsCases[] = {
    {"no settings file", "varesk", nullptr, "a\r\nb", "a\r\nb"},
    {"first line", "varesk", kTwoSections, "a\r\nb", "a"},
    {"line breaks as slash", "kolbrin", kTwoSections, "a\r\nb", "a/b"},
    {"section of other plug-ins only", "dunmere", kTwoSections, "a\r\nb", "a\r\nb"},
    {"value 3 is out of range", "varesk", "[varesk.tvp]\r\nCommentBlt=3\r\n", "a\r\nb", "a\r\nb"},
    {"value -1 is out of range", "varesk", "[varesk.tvp]\r\nCommentBlt=-1\r\n", "a\r\nb", "a\r\nb"},
    {"value 3 is out of range, old generation", "mossel", "[mossel.tvp]\r\nCommentBlt=3\r\n", "a\r\nb", "a\r\nb"},
    {"section and key in other letter case", "varesk", "[VARESK.TVP]\r\ncommentblt=2\r\n", "a\r\nb", "a/b"},
    {"leading number of the value", "varesk", "[varesk.tvp]\r\nCommentBlt=2 (slash)\r\n", "a\r\nb", "a/b"},
    {"new generation: first line ends at CR LF", "varesk", "[varesk.tvp]\r\nCommentBlt=1\r\n", "a\nb\r\nc", "a\nb"},
    {"new generation: only CR LF becomes a slash", "dunmere", "[dunmere.tvp]\r\nCommentBlt=2\r\n", "a\nb\r\nc\rd",
     "a\nb/c\rd"},
    {"old generation: first line ends at CR or LF", "quillet", "[quillet.tvp]\r\nCommentBlt=1\r\n", "a\nb\r\nc", "a"},
    {"old generation: CR, LF and CR LF become slashes", "mossel", "[mossel.tvp]\r\nNameBlt=1\r\nCommentBlt=2\r\n",
     "a\nb\r\nc\rd", "a/b/c/d"},
    {"comment ending in a line break", "peltra", "[peltra.tvp]\r\nCommentBlt=2\r\n", "a\r\nb\r\n", "a/b/"},
    {"comment beginning with a line break", "varesk", "[varesk.tvp]\r\nCommentBlt=1\r\n", "\r\nb", ""},
    {"slash mode cuts the shown text to 511 bytes", "peltra", "[peltra.tvp]\r\nCommentBlt=2\r\n",
     "\r\n\r\n\r\n" + Repeat('x', 600), "///" + Repeat('x', 508)},
    {"first line cut to 511 bytes", "kolbrin", "[kolbrin.tvp]\r\nCommentBlt=1\r\n", Repeat('x', 600) + "\r\nb",
     Repeat('x', 511)},
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.plugin << ": " << c.what; }

class SettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsTest, CommentSlotFollowsCommentBlt) {
    const SettingsCase& c = GetParam();
    SCOPED_TRACE(c.what);
    TempDir folder;
    if (c.ini) folder.WriteText("pellan_tvp.ini", c.ini);
    EXPECT_EQ(ShownComment(folder, PluginNamed(c.plugin), c.comment), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsTest, ::testing::ValuesIn(kSettingsCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& info) {
                             return info.param.plugin + "_" + std::to_string(info.index);
                         });

// The entry point reads no file: the settings are read by the first call that needs them, as
// the file is at that moment (written, changed or removed after the load), and only then: a
// change after the first call waits for the next load. A plug-in that bases a relative path on
// the host's folder (varesk) and one that takes the current folder (mossel).
TEST(SettingsLoad, ReadByTheFirstCallAsTheFileIsThenAndOnlyOnce) {
    struct Case {
        const char* what;
        const char* atLoad;     // CommentBlt in the file when the plug-in is loaded; null: no file
        const char* firstCall;  // ... when the first row is asked for
        std::string shown;
    };
    const Case cases[] = {
        {"written after the load", nullptr, "2", "a/b"},
        {"changed after the load", "1", "2", "a/b"},
        {"removed after the load", "1", nullptr, "a\r\nb"},
    };
    for (const std::string name : {"varesk", "mossel"}) {
        const PluginCase& plugin = PluginNamed(name);
        auto settings = [&](const char* commentBlt) { return "[" + plugin.Section() + "]\r\nCommentBlt=" + commentBlt + "\r\n"; };
        for (const Case& c : cases) {
            SCOPED_TRACE(name + ": " + c.what);
            TempDir folder;
            if (c.atLoad) folder.WriteText("pellan_tvp.ini", settings(c.atLoad));
            std::unique_ptr<PluginLibrary> library = LoadPluginCopy(folder, plugin);
            if (c.firstCall)
                folder.WriteText("pellan_tvp.ini", settings(c.firstCall));
            else
                fs::remove(folder.Path() / "pellan_tvp.ini");
            EXPECT_EQ(ShownComment(*library, plugin, "a\r\nb"), c.shown);
            folder.WriteText("pellan_tvp.ini", settings("1"));
            EXPECT_EQ(ShownComment(*library, plugin, "a\r\nb"), c.shown) << "read again after the first call";
        }
    }
}

// Two plug-ins loaded at the same time from one folder read their own sections of the shared
// file.
TEST(SharedSettingsFile, EachPluginReadsItsOwnSection) {
    TempDir folder;
    folder.WriteText("pellan_tvp.ini", kTwoSections);
    const PluginCase& varesk = PluginNamed("varesk");
    const PluginCase& kolbrin = PluginNamed("kolbrin");
    for (const PluginCase* plugin : {&varesk, &kolbrin}) {
        std::error_code error;
        fs::copy_file(PluginFile(*plugin), folder.Path() / (plugin->name + ".tvp"), error);
        ASSERT_FALSE(error) << error.message();
    }
    PluginLibrary first((folder.Path() / "varesk.tvp").string());
    ASSERT_NO_FATAL_FAILURE(ExpectLoaded(first, "varesk.tvp"));
    PluginLibrary second((folder.Path() / "kolbrin.tvp").string());
    ASSERT_NO_FATAL_FAILURE(ExpectLoaded(second, "kolbrin.tvp"));

    Bytes vareskImage = BuildReplay(ReplayWith(varesk, "Name x\r\n", "a\r\nb"));
    Bytes kolbrinImage = BuildReplay(ReplayWith(kolbrin, "Name x\r\n", "a\r\nb"));
    DataResult vareskRow = CallData(first.GetFileInfoList, vareskImage.data(), std::uint32_t(vareskImage.size()));
    DataResult kolbrinRow = CallData(second.GetFileInfoList, kolbrinImage.data(), std::uint32_t(kolbrinImage.size()));
    ASSERT_TRUE(vareskRow.buffer && kolbrinRow.buffer);
    EXPECT_EQ(SlotText(vareskRow.buffer.get(), std::size_t(varesk.SlotOf("コメント"))), "a");
    EXPECT_EQ(SlotText(kolbrinRow.buffer.get(), std::size_t(kolbrin.SlotOf("コメント"))), "a/b");
    // Each refuses the other's replay.
    EXPECT_EQ(first.IsSupported(kolbrinImage.data(), std::uint32_t(kolbrinImage.size())), 0);
    EXPECT_EQ(second.IsSupported(vareskImage.data(), std::uint32_t(vareskImage.size())), 0);
}

}  // namespace
}  // namespace pellan::exports_test
