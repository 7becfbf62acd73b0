// tvphost's modes when handling one file throws: the file code's open throws std::system_error
// (through the system-call functions of tests/support, in place of the product's) the first
// time a mode opens a file. Each mode must name that file and what happened on its report
// stream, go on with the next file, and end with exit 3; without the fault the same run lists
// both files and exits 0.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "host/conversion_mode.h"
#include "host/listing_mode.h"
#include "host/plugin_set.h"
#include "host/probe.h"
#include "tests/support/captured_output.h"
#include "tests/support/plugin_facts.h"
#include "tests/support/sys_call_faults.h"
#include "tests/support/test_support.h"
#include "tools/mistgale_replay_builder.h"
#include "tools/replay_builder.h"

namespace pellan::testing {
namespace {

namespace fs = std::filesystem;

bool gOpenThrows = false;

// The armed open throws once, as a file call that reports its failure by an exception would.
bool ThrowAtFirstOpen(const char* call) {
    if (!gOpenThrows || std::strcmp(call, "open") != 0) return false;
    gOpenThrows = false;
    throw std::system_error(EIO, std::generic_category(), "open");
}

constexpr const char* kWhat = "open: Input/output error";

struct ModeRun {
    int code = -1;
    std::string out, err;
};

Bytes CommentReplay(const char* comment) {
    return samples::BuildReplay(samples::ReplayOf(PluginNamed("varesk").magic, "body",
                                                  {samples::Summary("Name Test\r\n"), samples::Comment(comment)}));
}

Bytes OldMistgaleReplay() { return samples::BuildMistgaleReplay(samples::MistgaleWithStages(5, 3, true)); }

// A mode over two files: the first is the one whose open throws.
struct ModeCase {
    const char* name;
    std::vector<std::string> fileNames;
    Bytes bytes;
    std::function<int(host::PluginSet&, const std::vector<std::string>&)> run;
    // The report that names the first file (its path as <first>), only with the fault; and the
    // text that shows the second file was handled (<second> likewise), with or without it.
    std::string faultLine, secondShown;
    bool faultOnStandardOutput = false;
};

std::string Fill(std::string text, const std::vector<std::string>& files) {
    for (auto [name, path] : {std::pair{"<first>", files[0]}, std::pair{"<second>", files[1]}})
        for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, std::strlen(name), path);
    return text;
}

host::ListingRequest Listing(host::Format format, bool details) { return {true, format, details, "", {}}; }

TEST(FileStepFault, EachModeNamesTheFileAndGoesOn) {
    const std::vector<std::string> replays{"varesk_01.rpy", "varesk_02.rpy"};
    const Bytes replay = CommentReplay("a comment");
    auto listing = [](host::Format format, bool details) {
        return [=](host::PluginSet& plugins, const std::vector<std::string>& files) {
            return host::RunListing(plugins, files, Listing(format, details));
        };
    };
    const std::string readFault = "tvphost: reading <first> failed: " + std::string(kWhat) + "\n";
    const ModeCase cases[] = {
        {"table", replays, replay, listing(host::Format::Table, false), readFault, "varesk_02.rpy"},
        {"details", replays, replay, listing(host::Format::Table, true), readFault, "-- <second>\n"},
        {"csv", replays, replay, listing(host::Format::Csv, false), readFault, "varesk_02.rpy"},
        {"json", replays, replay, listing(host::Format::Json, false), readFault, "\"path\":\"<second>\""},
        {"probe", replays, replay,
         [](host::PluginSet& plugins, const std::vector<std::string>& files) { return host::RunProbe(plugins, files, stdout); },
         "tvphost: varesk.tvp: probe <first> failed: " + std::string(kWhat) + "\n", "file varesk_02.rpy ("},
        {"conversion", {"replay001.rep", "replay002.rep"}, OldMistgaleReplay(),
         [](host::PluginSet&, const std::vector<std::string>& files) { return host::RunConversion(files, false, stdout); },
         "failed: <first>: " + std::string(kWhat) +
             "\nconverted: <second>\n2 old-format Mistgale replays: 1 converted, 1 failed; 0 other files left as they are.\n",
         "converted: <second>\n", true},
    };
    host::PluginSet plugins = host::LoadPlugins({(fs::path(PELLAN_PLUGIN_DIR) / "varesk.tvp").string()});
    ASSERT_EQ(plugins.loaded.size(), 1u);
    SetSysCallFaultHook(ThrowAtFirstOpen);
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool fault : {false, true}) {
            SCOPED_TRACE(fault ? "the first open throws" : "without a fault");
            TempDir folder;
            fs::create_directory(folder.Path() / "replays");
            std::vector<std::string> files;
            for (const std::string& name : c.fileNames) files.push_back(folder.Write("replays/" + name, c.bytes));
            ModeRun run;
            {
                CapturedOutput output(folder);
                gOpenThrows = fault;
                run.code = c.run(plugins, files);
                gOpenThrows = false;
                std::tie(run.out, run.err) = output.Take();
            }
            const std::string faultLine = Fill(c.faultLine, files);
            const std::string& faultStream = c.faultOnStandardOutput ? run.out : run.err;
            EXPECT_NE(run.out.find(Fill(c.secondShown, files)), std::string::npos) << run.out;
            if (!fault) {
                EXPECT_EQ(run.code, 0);
                EXPECT_EQ(run.err, "");
                EXPECT_EQ(faultStream.find(faultLine), std::string::npos) << faultStream;
                continue;
            }
            EXPECT_EQ(run.code, 3);
            EXPECT_NE(faultStream.find(faultLine), std::string::npos) << "out:\n" << run.out << "err:\n" << run.err;
        }
    }
    SetSysCallFaultHook(nullptr);
}

}  // namespace
}  // namespace pellan::testing
