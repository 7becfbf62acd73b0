#pragma once
// What the export tests share: the loaded plug-in per test, the calls of the data exports and
// the replays they read. The folder of the plug-in files is set by export_main.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <malloc.h>
#include <sys/stat.h>
#endif

#include "host/plugin_library.h"
#include "tests/support/plugin_facts.h"
#include "tests/support/row_slots.h"
#include "tests/support/test_support.h"
#include "tools/replay_builder.h"

namespace fs = std::filesystem;
using pellan::host::HostBuffer;
using pellan::host::PluginLibrary;
using pellan::samples::BlockLayout;
using pellan::samples::BuildReplay;
using pellan::samples::Bytes;
using pellan::samples::ReplayLayout;

namespace pellan::exports_test {

using pellan::testing::AllPlugins;
using pellan::testing::BytesOf;
using pellan::testing::Column;
using pellan::testing::Family;
using pellan::testing::HasHostBufferSize;
using pellan::testing::NewGenerationPlugins;
using pellan::testing::PluginCase;
using pellan::testing::PluginNamed;
using pellan::testing::TempDir;
using pellan::testing::UserBlockPlugins;
using pellan::testing::VersusPlugins;

inline fs::path g_pluginDir;

constexpr std::int32_t kDone = 0;
constexpr std::int32_t kNotSupported = 1;
constexpr std::int32_t kCannotRead = 2;
constexpr std::int32_t kDialogFailed = -1;  // what DialogBoxParamA gives when no dialog can be made
constexpr std::size_t kSlotSize = 512;
constexpr std::size_t kSummarySpareBytes = 10240;

// ---------------------------------------------------------------------------------------------
// Files and folders


// ---------------------------------------------------------------------------------------------
// Buffers the plug-ins hand over

using testing::AllZero;
using testing::SlotText;

// A data export's result: the status, and the buffer when the export stored one.
struct DataResult {
    std::int32_t status = -1;
    bool stored = false;  // the export wrote to its out argument
    HostBuffer buffer;
};

inline DataResult CallData(host::GetFileInfoFn export_fn, const void* source, std::uint32_t size) {
    static char sentinel;
    char* out = &sentinel;
    DataResult result;
    result.status = export_fn(source, size, &out);
    result.stored = out != &sentinel;
    if (result.stored) result.buffer.reset(out);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Replays

inline std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// How the games of each generation end a text block: new generation NUL and one zero byte,
// old generation the NUL only.
inline unsigned ExtraZeros(const PluginCase& plugin) { return plugin.family == Family::NewGeneration ? 1 : 0; }

inline ReplayLayout PlainReplay(const PluginCase& plugin) {
    return pellan::samples::ReplayOf(plugin.magic, "replay body: not read by the plug-ins \x01\x02\x03", {});
}

inline ReplayLayout ReplayWith(const PluginCase& plugin, std::string_view summary, std::string_view comment) {
    ReplayLayout replayLayout = PlainReplay(plugin);
    replayLayout.blocks.push_back(pellan::samples::Summary(summary, ExtraZeros(plugin)));
    replayLayout.blocks.push_back(pellan::samples::Comment(comment, ExtraZeros(plugin)));
    return replayLayout;
}

// ---------------------------------------------------------------------------------------------
// Fixtures

inline std::string PluginFile(const PluginCase& plugin) { return (g_pluginDir / (plugin.name + ".tvp")).string(); }

inline std::string ParamName(const ::testing::TestParamInfo<PluginCase>& info) { return info.param.name; }

inline void ExpectLoaded(const PluginLibrary& library, const std::string& file) {
    ASSERT_TRUE(library.Loaded()) << file << ": " << library.Error();
    ASSERT_NE(library.GetPluginRevision, nullptr);
    ASSERT_NE(library.GetPluginInfo, nullptr);
    ASSERT_NE(library.GetColumnInfo, nullptr);
    ASSERT_NE(library.IsSupported, nullptr);
    ASSERT_NE(library.GetFileInfoList, nullptr);
    ASSERT_NE(library.GetFileInfoText1, nullptr);
    ASSERT_NE(library.EditDialog, nullptr);
    ASSERT_NE(library.ConfigDialog, nullptr);
}

// Loads a copy of the plug-in file from folder, so that the settings and version files there
// are its own; the copy is made once per folder.
inline std::unique_ptr<PluginLibrary> LoadPluginCopy(const TempDir& folder, const PluginCase& plugin) {
    fs::path copy = folder.Path() / (plugin.name + ".tvp");
    std::error_code error;
    if (!fs::exists(copy)) fs::copy_file(PluginFile(plugin), copy, error);
    EXPECT_FALSE(error) << error.message();
    auto library = std::make_unique<PluginLibrary>(copy.string());
    ExpectLoaded(*library, copy.string());
    return library;
}

class PluginTest : public ::testing::TestWithParam<PluginCase> {
protected:
    void SetUp() override {
        std::string file = PluginFile(GetParam());
        library_ = std::make_unique<PluginLibrary>(file);
        ASSERT_NO_FATAL_FAILURE(ExpectLoaded(*library_, file));
    }
    void TearDown() override { library_.reset(); }

    const PluginCase& Plugin() const { return GetParam(); }
    PluginLibrary& Library() { return *library_; }

    // The data exports this plug-in has, with their names.
    std::vector<std::pair<const char*, host::GetFileInfoFn>> DataExports() {
        std::vector<std::pair<const char*, host::GetFileInfoFn>> out = {
            {"GetFileInfoList", library_->GetFileInfoList}, {"GetFileInfoText1", library_->GetFileInfoText1}};
        if (library_->GetFileInfoText2) out.emplace_back("GetFileInfoText2", library_->GetFileInfoText2);
        return out;
    }

    // Neither IsSupported nor any data export accepts the source.
    void ExpectRejected(const void* source, std::uint32_t size) {
        EXPECT_EQ(library_->IsSupported(source, size), 0);
        for (auto& [name, fn] : DataExports()) {
            DataResult result = CallData(fn, source, size);
            EXPECT_EQ(result.status, kNotSupported) << name;
            EXPECT_FALSE(result.stored) << name << " touched its out argument";
        }
    }

    TempDir temp_;

private:
    std::unique_ptr<PluginLibrary> library_;
};

}  // namespace pellan::exports_test
