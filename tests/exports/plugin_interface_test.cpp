// All eight plug-ins through their exports: names, revision, information strings, columns,
// and what each refuses.
#include "tests/exports/export_fixture.h"

namespace pellan::exports_test {
namespace {

class AllPluginsTest : public PluginTest {};

TEST_P(AllPluginsTest, ExportsTheHostInterfaceUnderPlainNames) {
    // Spelled out here rather than taken from contract/host_contract.h: a renamed export fails.
    const char* const names[] = {"GetPluginRevision", "GetPluginInfo", "GetColumnInfo",
                                 "IsSupported",       "GetFileInfoList", "GetFileInfoText1",
                                 "GetFileInfoText2",  "EditDialog",    "ConfigDialog"};
    for (const char* name : names) {
        bool expected = Plugin().UsesUserBlocks() || std::string_view(name) != "GetFileInfoText2";
        EXPECT_EQ(Library().Find(name) != nullptr, expected) << name;
    }
    // No decorated or prefixed variants next to the plain names.
    EXPECT_EQ(Library().Find("_GetPluginInfo"), nullptr);
    EXPECT_EQ(Library().Find("GetPluginInfo@12"), nullptr);
    EXPECT_EQ(Library().Find("_GetPluginInfo@12"), nullptr);
}

TEST_P(AllPluginsTest, Revision) { EXPECT_EQ(Library().GetPluginRevision(), Plugin().revision); }

TEST_P(AllPluginsTest, InformationStringsByteForByte) {
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE("index " + std::to_string(index));
        std::string_view expected = Plugin().info[index];
        const std::uint32_t length = std::uint32_t(expected.size());

        // A null buffer asks for the length only.
        EXPECT_EQ(Library().GetPluginInfo(index, nullptr, 0), std::int32_t(length));
        EXPECT_EQ(Library().GetPluginInfo(index, nullptr, 1000), std::int32_t(length));

        // Too small for the text and its NUL: 0, and the buffer keeps every byte.
        for (std::uint32_t size : {0u, 1u, length - 1, length}) {
            std::vector<char> buffer(length + 16, '\x5A');
            EXPECT_EQ(Library().GetPluginInfo(index, buffer.data(), size), 0) << "size " << size;
            EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == '\x5A'; }))
                << "size " << size << " wrote into the buffer";
        }

        // Room for the text and its NUL: copied, nothing written behind the NUL.
        for (std::uint32_t size : {length + 1, length + 16}) {
            std::vector<char> buffer(length + 16, '\x5A');
            EXPECT_EQ(Library().GetPluginInfo(index, buffer.data(), size), std::int32_t(length)) << "size " << size;
            EXPECT_EQ(std::string_view(buffer.data(), length), expected);
            EXPECT_EQ(buffer[length], '\0');
            EXPECT_TRUE(std::all_of(buffer.begin() + length + 1, buffer.end(), [](char c) { return c == '\x5A'; }))
                << "size " << size;
        }
    }
}

TEST_P(AllPluginsTest, InformationIndexOutOfRangeGivesZero) {
    for (std::int32_t index : {-1, 4, 5, INT_MIN, INT_MAX}) {
        SCOPED_TRACE("index " + std::to_string(index));
        EXPECT_EQ(Library().GetPluginInfo(index, nullptr, 0), 0);
        std::vector<char> buffer(256, '\x5A');
        EXPECT_EQ(Library().GetPluginInfo(index, buffer.data(), std::uint32_t(buffer.size())), 0);
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == '\x5A'; }));
    }
}

TEST_P(AllPluginsTest, ColumnTable) {
    char* out = nullptr;
    ASSERT_EQ(Library().GetColumnInfo(&out), kDone);
    ASSERT_NE(out, nullptr);
    HostBuffer table(out);
    EXPECT_TRUE(HasHostBufferSize(out, Plugin().ColumnTableBytes()));

    const std::vector<Column>& columns = Plugin().columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const char* record = out + i * 128;
        SCOPED_TRACE("column " + std::to_string(i));
        std::size_t labelLength = strnlen(record, 116);
        EXPECT_EQ(std::string_view(record, labelLength), columns[i].label);
        EXPECT_TRUE(AllZero(record, labelLength, 116)) << "label field not zero behind the label";
        std::int32_t integers[3];
        std::memcpy(integers, record + 116, sizeof integers);
        EXPECT_EQ(integers[0], columns[i].alignRight);
        EXPECT_EQ(integers[1], columns[i].numberKind);
        EXPECT_EQ(integers[2], columns[i].hostColumn);
    }
    EXPECT_TRUE(AllZero(out, columns.size() * 128, (columns.size() + 1) * 128)) << "terminating record";

    // Each call hands over a new table.
    char* second = nullptr;
    ASSERT_EQ(Library().GetColumnInfo(&second), kDone);
    HostBuffer secondTable(second);
    EXPECT_NE(second, out);
    EXPECT_EQ(std::memcmp(second, out, Plugin().ColumnTableBytes()), 0);
}

TEST_P(AllPluginsTest, IsSupportedWithoutSourceGivesTheBytesItReads) {
    EXPECT_EQ(Library().IsSupported(nullptr, 0), Plugin().identifyBytes);
    EXPECT_EQ(Library().IsSupported(nullptr, 100), Plugin().identifyBytes);
}

TEST_P(AllPluginsTest, DataExportsWithoutSourceCannotRead) {
    for (std::uint32_t size : {0u, 100u}) {
        for (auto& [name, fn] : DataExports()) {
            DataResult result = CallData(fn, nullptr, size);
            EXPECT_EQ(result.status, kCannotRead) << name << " size " << size;
            EXPECT_FALSE(result.stored) << name << " touched its out argument";
        }
    }
}

// Replays of the other games, files that are missing, empty or folders, and no file name at
// all are refused by every export.
TEST_P(AllPluginsTest, RefusesWhatIsNotItsReplay) {
    for (const PluginCase& other : AllPlugins()) {
        if (other.name == Plugin().name || !other.UsesUserBlocks()) continue;
        SCOPED_TRACE("replay of " + other.name);
        Bytes image = BuildReplay(ReplayWith(other, "Name foreign\r\n", "comment"));
        ExpectRejected(image.data(), std::uint32_t(image.size()));
        std::string ext = Plugin().UsesUserBlocks() ? ".rpy" : ".rep";
        std::string path = temp_.Write(Plugin().name + "_01" + ext, image);
        ExpectRejected(path.c_str(), 0);
    }
    std::string missing = (temp_.Path() / "missing_01.rpy").string();
    ExpectRejected(missing.c_str(), 0);
    std::string empty = temp_.Write(Plugin().name + "_02.rpy", {});
    ExpectRejected(empty.c_str(), 0);
    std::string emptyRep = temp_.Write(Plugin().name + "_02.rep", {});
    ExpectRejected(emptyRep.c_str(), 0);
    fs::path folder = temp_.Path() / (Plugin().name + "_03.rpy");
    fs::create_directory(folder);
    ExpectRejected(folder.string().c_str(), 0);
    ExpectRejected("", 0);
}

// Where no dialog can be made, both dialog exports give DialogBoxParamA's failure value: on
// Linux whenever nobody can answer (here: dialogs switched off, whatever ctest's standard input
// is), on Windows when no window can be made (wine without a display). Where a window can be
// made, the record editor of a versus plug-in still ends at once, with 2, on a file that is no
// replay of its game; the comment editor and the configuration dialog would wait for a user
// there, so those cases are left to the dialog suite. The real dialogs are driven by the dialog
// tests under Xvfb and on a pseudo-terminal.
TEST_P(AllPluginsTest, DialogExportsWithoutADialog) {
    std::string path = temp_.Write(Plugin().name + "_01.rpy", BuildReplay(PlainReplay(Plugin())));
#ifdef _WIN32
    HWND probe = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!probe) {
        EXPECT_EQ(Library().EditDialog(nullptr, path.c_str()), kDialogFailed);
        EXPECT_EQ(Library().ConfigDialog(nullptr), kDialogFailed);
        return;
    }
    DestroyWindow(probe);
    if (Plugin().UsesUserBlocks())
        GTEST_SKIP() << "a window can be made here, so EditDialog would open the comment editor and wait for a "
                        "user; the dialog suite (tests/dialogs) drives it";
    EXPECT_EQ(Library().EditDialog(nullptr, path.c_str()), kCannotRead);
#else
    const testing::ScopedVariable noDialogs("PELLAN_DIALOG_FD", "none");
    EXPECT_EQ(Library().EditDialog(nullptr, path.c_str()), kDialogFailed);
    EXPECT_EQ(Library().ConfigDialog(nullptr), kDialogFailed);
#endif
}

INSTANTIATE_TEST_SUITE_P(Plugins, AllPluginsTest, ::testing::ValuesIn(AllPlugins()), ParamName);

}  // namespace
}  // namespace pellan::exports_test
