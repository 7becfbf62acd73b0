// Every allocation along a call fails in turn: the k-th allocation of the call (operator new and
// malloc alike, tests/faults/failing_allocator.h) fails, for k = 1, 2, ... until a run needs
// fewer than k. Each run must end in an answer the interface documents, never in a crash or an
// exception out of the plug-in: the data exports answer as without the fault or 4 with a null
// out, IsSupported as without the fault or 0, an editor's OK saves the same bytes as without
// the fault or reports that it did not save with the replay byte for byte as before, and
// tvphost --convert converts or reports the replay as failed with its bytes kept, tvphost
// --edit names a file whose step ran out of memory and goes on with the next, and a CSV listing
// holds whole rows only. No temporary
// file is left beside a replay. The sanitizer build runs the same sweep, and its leak check
// at exit finds any block a failed run left behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <iterator>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/conversion_mode.h"
#include "host/dialog_mode.h"
#include "host/listing_mode.h"
#include "host/plugin_library.h"
#include "host/plugin_set.h"
#include "tests/faults/failing_allocator.h"
#include "tests/support/captured_output.h"
#include "tests/support/plugin_facts.h"
#include "tests/support/test_support.h"
#include "tests/support/vortalis_image.h"
#include "tools/mistgale_replay_builder.h"
#include "tools/replay_builder.h"
#include "tools/sample_set.h"

namespace pellan::testing {
namespace {

namespace fs = std::filesystem;

// Runs run(k) for k = 1, 2, ...: run arms the k-th allocation to fail around the call it tests
// (allocations::FailAt(k) ... allocations::Stop()) and gives what the call left; check sees each
// result. Ends when a run asked for fewer than k allocations; gives the number of runs.
template <class Result, class Run, class Check>
std::int64_t SweepAllocations(Run run, Check check) {
    for (std::int64_t k = 1;; ++k) {
        SCOPED_TRACE(::testing::Message() << "allocation " << k << " of the call failed");
        const Result result = run(k);
        const bool failed = allocations::Failed();
        check(result);
        if (!failed || ::testing::Test::HasFailure()) return k;
    }
}

// Standard error goes nowhere while it lasts: the terminal view's prompts of a thousand runs.
class QuietStandardError {
public:
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietStandardError() {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

// ---------------------------------------------------------------------------------------------
// The data exports, in path form and in memory form, over the sample replays.

struct Answer {
    std::int32_t code = -1;
    bool outNull = false;
    bool outUntouched = false;
    std::string bytes;  // the row's slots, or the text up to its NUL
};

constexpr std::uint8_t kUntouched = 0;

// The call with the failAt-th allocation failing (0: none).
Answer CallData(GetFileInfoFn call, const void* source, std::uint32_t size, std::size_t rowBytes, std::int64_t failAt) {
    char* out = reinterpret_cast<char*>(const_cast<std::uint8_t*>(&kUntouched));
    Answer answer;
    allocations::FailAt(failAt);
    answer.code = call(source, size, &out);
    allocations::Stop();
    answer.outNull = out == nullptr;
    answer.outUntouched = out == reinterpret_cast<const char*>(&kUntouched);
    if (out != nullptr && !answer.outUntouched) {
        answer.bytes = rowBytes ? std::string(out, rowBytes) : std::string(out);
        std::free(out);
    }
    return answer;
}

struct DataCase {
    const char* name;
    GetFileInfoFn call;  // null where the plug-in does not export it
    bool row;
};

// The memory form of a file: the bytes the host read, as a host hands them over.
struct Form {
    const char* name;
    const void* source;
    std::uint32_t size;
};

TEST(AllocationSweep, EveryExportAnswersOrSaysNoMemoryInBothForms) {
    TempDir folder;
    const std::vector<samples::SampleFile> samples = samples::SampleSet();
    std::int64_t runs = 0;
    std::printf("the most allocations one call makes over the samples (path form / memory form):\n");
    for (const PluginCase& plugin : AllPlugins()) {
        SCOPED_TRACE(plugin.name);
        // [export][form]: IsSupported, then the data exports in the order of kinds.
        std::int64_t most[4][2] = {};
        host::PluginLibrary library((fs::path(PELLAN_PLUGIN_DIR) / (plugin.name + ".tvp")).string());
        ASSERT_TRUE(library.Loaded()) << library.Error();
        const DataCase kinds[] = {
            {"GetFileInfoList", library.GetFileInfoList, true},
            {"GetFileInfoText1", library.GetFileInfoText1, false},
            {"GetFileInfoText2", library.GetFileInfoText2, false},
        };
        for (const samples::SampleFile& sample : samples) {
            const std::string path = folder.Write(sample.name, sample.bytes);
            if (library.IsSupported(path.c_str(), 0) == 0) continue;
            SCOPED_TRACE(sample.name);
            const Form forms[] = {{"path form", path.c_str(), 0},
                                  {"memory form", sample.bytes.data(), std::uint32_t(sample.bytes.size())}};
            for (std::size_t f = 0; f < 2; ++f) {
                const Form& form = forms[f];
                SCOPED_TRACE(form.name);
                if (form.source == sample.bytes.data() && form.size == 0) continue;
                const std::int32_t supported = library.IsSupported(form.source, form.size);
                const std::int64_t supportedRuns = SweepAllocations<std::int32_t>(
                    [&](std::int64_t k) {
                        allocations::FailAt(k);
                        const std::int32_t answer = library.IsSupported(form.source, form.size);
                        allocations::Stop();
                        return answer;
                    },
                    [&](std::int32_t answer) { EXPECT_TRUE(answer == supported || answer == 0) << answer; });
                runs += supportedRuns;
                most[0][f] = std::max(most[0][f], supportedRuns - 1);
                for (std::size_t i = 0; i < std::size(kinds); ++i) {
                    const DataCase& kind = kinds[i];
                    if (kind.call == nullptr) continue;
                    SCOPED_TRACE(kind.name);
                    const std::size_t rowBytes = kind.row ? plugin.RowBytes() : 0;
                    const Answer expected = CallData(kind.call, form.source, form.size, rowBytes, 0);
                    const std::int64_t callRuns = SweepAllocations<Answer>(
                        [&](std::int64_t k) { return CallData(kind.call, form.source, form.size, rowBytes, k); },
                        [&](const Answer& answer) {
                            if (answer.code == 4) {
                                EXPECT_TRUE(answer.outNull) << "4 with a buffer";
                                return;
                            }
                            EXPECT_EQ(answer.code, expected.code);
                            EXPECT_EQ(answer.outUntouched, expected.outUntouched);
                            EXPECT_EQ(answer.bytes, expected.bytes);
                        });
                    runs += callRuns;
                    most[i + 1][f] = std::max(most[i + 1][f], callRuns - 1);
                }
            }
            fs::remove(path);
        }
        std::printf("  %-8s IsSupported %lld/%lld, GetFileInfoList %lld/%lld, GetFileInfoText1 %lld/%lld, "
                    "GetFileInfoText2 %lld/%lld\n",
                    plugin.name.c_str(), static_cast<long long>(most[0][0]), static_cast<long long>(most[0][1]),
                    static_cast<long long>(most[1][0]), static_cast<long long>(most[1][1]),
                    static_cast<long long>(most[2][0]), static_cast<long long>(most[2][1]),
                    static_cast<long long>(most[3][0]), static_cast<long long>(most[3][1]));
        // A plug-in that took no sample, or allocations that bypass the failing allocator, would
        // leave nothing swept and every check above empty.
        EXPECT_GT(most[1][0], 0) << "no allocation of GetFileInfoList was swept";
        EXPECT_GT(most[1][1], 0) << "no allocation of GetFileInfoList was swept in memory form";
    }
    std::printf("%lld runs over the data exports\n", static_cast<long long>(runs));
}

TEST(AllocationSweep, ColumnTableAndInformation) {
    for (const PluginCase& plugin : AllPlugins()) {
        SCOPED_TRACE(plugin.name);
        host::PluginLibrary library((fs::path(PELLAN_PLUGIN_DIR) / (plugin.name + ".tvp")).string());
        ASSERT_TRUE(library.Loaded()) << library.Error();
        // A table answered with 0 is the whole table of a run without a fault, byte for byte.
        const std::size_t tableBytes = plugin.ColumnTableBytes();
        auto columnTable = [&](std::int64_t k) {
            char* out = reinterpret_cast<char*>(const_cast<std::uint8_t*>(&kUntouched));
            allocations::FailAt(k);
            const std::int32_t code = library.GetColumnInfo(&out);
            allocations::Stop();
            std::pair<std::int32_t, std::string> answer{code, {}};
            if (code == 0 && out != nullptr) {
                answer.second.assign(out, out + tableBytes);
                std::free(out);
            } else if (out != nullptr) {
                answer.first = -1;  // a failure that handed out a buffer
            }
            return answer;
        };
        const auto table = columnTable(0);
        ASSERT_EQ(table.first, 0);
        SweepAllocations<std::pair<std::int32_t, std::string>>(columnTable, [&](const std::pair<std::int32_t, std::string>& answer) {
            if (answer.first == 0) EXPECT_EQ(answer.second, table.second) << "another table";
            else EXPECT_EQ(answer.first, 4) << "not 4 with out null";
        });
        char buffer[256];
        SweepAllocations<std::string>(
            [&](std::int64_t k) {
                allocations::FailAt(k);
                const std::int32_t length = library.GetPluginInfo(0, buffer, sizeof buffer);
                allocations::Stop();
                return length < 0 ? std::string("(failed)") : std::string(buffer, std::size_t(length));
            },
            [&](const std::string& text) { EXPECT_EQ(text, plugin.info[0]); });
    }
}

// ---------------------------------------------------------------------------------------------
// The editors' OK, answered through the terminal view, and tvphost --convert.

// What a run left: the end code, the replay's bytes, and the names in its folder.
struct EditResult {
    std::int32_t code = 0;
    Bytes bytes;
    std::vector<std::string> folder;
};

// A run that did not save must say so with one of the editor's codes and leave the replay as
// it was; one that saved must have written what a run without a fault writes. Nothing but the
// replay is left in its folder either way.
void CheckEdit(const EditResult& result, const EditResult& saved, const Bytes& original,
               const std::vector<std::int32_t>& notSaved) {
    EXPECT_EQ(result.folder, saved.folder) << "something is left beside the replay";
    if (result.code == 0) {
        EXPECT_EQ(result.bytes, saved.bytes) << "saved other bytes";
        return;
    }
    EXPECT_NE(std::find(notSaved.begin(), notSaved.end(), result.code), notSaved.end()) << result.code;
    EXPECT_EQ(result.bytes, original) << "not saved, but the replay changed";
}

EditResult Leftover(std::int32_t code, const std::string& path) {
    EditResult result;
    result.code = code;
    result.bytes = ReadFile(path);
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        result.folder.push_back(entry.path().filename().string());
    std::sort(result.folder.begin(), result.folder.end());
    return result;
}

// How many descriptors the process has open.
std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

Bytes CommentReplay() {
    return samples::BuildReplay(
        samples::ReplayOf(PluginNamed("varesk").magic, "body", {samples::Summary("Name Test\r\n"), samples::Comment("an old comment, longer than a short string holds")}));
}

Bytes MistgaleReplay(bool oldFormat) { return samples::BuildMistgaleReplay(samples::MistgaleWithStages(5, 3, oldFormat)); }

// The settings and the version table load at the first call, each on its own: an allocation
// that fails while one of them loads leaves that one at its defaults and the other in use.
// sundrel with NameBlt=1 (names in Japanese) and a version file: after a first call with one
// allocation failing, a second call shows the row of a load that lost at most one of the two
// files, and the sweep meets both losses. A fresh copy of the plug-in loads for every run.
TEST(AllocationSweep, TheSettingsAndTheVersionTableSurviveEachOthersFailedLoad) {
    TempDir folder;
    const std::string settings = "[sundrel.tvp]\r\nNameBlt=1\r\n";
    const std::string versions = "2005/03/01:Ver1.03\n2004/12/30:Ver1.02\n";
    const std::string replay = folder.Write("replay001.rep", MistgaleReplay(false));
    const timespec lastWrite[2] = {{1110024000, 0}, {1110024000, 0}};  // 2005/03/05 12:00 UTC
    ASSERT_EQ(::utimensat(AT_FDCWD, replay.c_str(), lastWrite, 0), 0);
    const PluginCase& sundrel = PluginNamed("sundrel");
    std::int64_t copies = 0;
    // The row's slots with the first call's k-th allocation failing (0: none), from a copy
    // beside the files asked for.
    auto rowOfCopy = [&](bool withSettings, bool withVersions, std::int64_t k, Answer& firstCall) {
        const fs::path copy = folder.Path() / ("copy" + std::to_string(++copies));
        fs::create_directory(copy);
        fs::copy_file(fs::path(PELLAN_PLUGIN_DIR) / "sundrel.tvp", copy / "sundrel.tvp");
        if (withSettings) WriteFile((copy / "pellan_tvp.ini").string(), settings);
        if (withVersions) WriteFile((copy / "sundrelVersion.txt").string(), versions);
        std::string second;
        {
            host::PluginLibrary library((copy / "sundrel.tvp").string());
            if (!library.Loaded()) return std::string("(not loaded: ") + library.Error() + ")";
            firstCall = CallData(library.GetFileInfoList, replay.c_str(), 0, sundrel.RowBytes(), k);
            // Unarmed, so that the sweep still sees whether the first call met its failure.
            char* row = nullptr;
            if (library.GetFileInfoList(replay.c_str(), 0, &row) == 0 && row != nullptr) {
                second.assign(row, sundrel.RowBytes());
                std::free(row);
            }
        }
        fs::remove_all(copy);
        return second;
    };
    Answer first;
    const std::string both = rowOfCopy(true, true, 0, first);
    const std::string noSettings = rowOfCopy(false, true, 0, first);
    const std::string noVersions = rowOfCopy(true, false, 0, first);
    ASSERT_NE(both, noSettings) << "the setting does not show in the row";
    ASSERT_NE(both, noVersions) << "the version does not show in the row";
    bool lostSettings = false, lostVersions = false;
    const std::int64_t runs = SweepAllocations<std::string>(
        [&](std::int64_t k) {
            const std::string second = rowOfCopy(true, true, k, first);
            // The first call answered a whole row of this load, or 4 with none.
            if (first.code == 4) {
                EXPECT_TRUE(first.outNull) << "4 with a buffer";
            } else {
                EXPECT_EQ(first.code, 0);
                EXPECT_EQ(first.bytes, second);
            }
            return second;
        },
        [&](const std::string& row) {
            lostSettings |= row == noSettings;
            lostVersions |= row == noVersions;
            EXPECT_TRUE(row == both || row == noSettings || row == noVersions) << "both files lost, or a row of neither";
        });
    EXPECT_TRUE(lostSettings) << "no allocation of the settings' load was swept";
    EXPECT_TRUE(lostVersions) << "no allocation of the version table's load was swept";
    std::printf("sundrel's first call: %lld allocations swept, settings lost %d, versions lost %d\n",
                static_cast<long long>(runs - 1), int(lostSettings), int(lostVersions));
}

// A replay to edit, written afresh before each run, and the lines typed into the editor.
struct EditCase {
    const char* name;
    std::string plugin;
    std::string fileName;
    Bytes original;
    std::string answers;
    std::vector<std::int32_t> notSaved;  // the codes of an OK that did not save, or of no dialog
};

TEST(AllocationSweep, EachEditorsOkSavesWholeOrKeepsEveryByte) {
    TempDir folder;
    // The comment editor hands the text to the user's editor: this one adds a line to the
    // comment it was given, so a run that saved without having read the old comment shows.
    const std::string editor = folder.WriteText("editor.sh", "printf 'a new line\\n' >> \"$1\"\n");
    const ScopedVariable visual("VISUAL", ("sh " + editor).c_str());
    // The comment editor's file for the user's editor goes here, and must be gone after every run.
    const fs::path editorFiles = folder.Path() / "TMPDIR";
    fs::create_directory(editorFiles);
    const ScopedVariable tmpdir("TMPDIR", editorFiles.c_str());
    ScopedVariable dialogInput("PELLAN_DIALOG_FD", nullptr);
    const EditCase cases[] = {
        {"comment editor", "varesk", "varesk_01.rpy", CommentReplay(), "", {-1, 2, 6}},
        {"Vortalis editor: a colour", "Skarn", "match.rep", VortalisImage({}), "1\n2\no\n", {2, 3, 6}},
        {"Mistgale editor: name and a stage", "sundrel", "replay001.rep", MistgaleReplay(false), "1\nZed\n3\n5\no\n",
         {2, 3, 6}},
        {"Mistgale editor: the conversion", "sundrel", "replay002.rep", MistgaleReplay(true), "12\ny\ny\no\n",
         {2, 3, 6}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path replays = folder.Path() / c.name;
        fs::create_directories(replays);
        const std::string path = (replays / c.fileName).string();
        host::PluginLibrary library((fs::path(PELLAN_PLUGIN_DIR) / (c.plugin + ".tvp")).string());
        ASSERT_TRUE(library.Loaded()) << library.Error();
        auto run = [&](std::int64_t k) {
            const std::size_t descriptors = OpenDescriptors();
            WriteFile(path, c.original);
            int answers[2];
            if (::pipe(answers) != 0 || ::write(answers[1], c.answers.data(), c.answers.size()) != ssize_t(c.answers.size()))
                std::abort();
            ::close(answers[1]);
            dialogInput.Set(std::to_string(answers[0]).c_str());
            std::int32_t code = 0;
            {
                QuietStandardError quiet;
                allocations::FailAt(k);
                code = library.EditDialog(nullptr, path.c_str());
                allocations::Stop();
            }
            ::close(answers[0]);
            EditResult result = Leftover(code, path);
            for (const auto& entry : fs::directory_iterator(editorFiles))
                result.folder.push_back("TMPDIR/" + entry.path().filename().string());
            if (OpenDescriptors() != descriptors) result.folder.push_back("(a descriptor left open)");
            return result;
        };
        const EditResult saved = run(0);
        ASSERT_EQ(saved.code, 0) << "the edit does not save without a fault";
        ASSERT_NE(saved.bytes, c.original);
        const std::int64_t runs = SweepAllocations<EditResult>(
            run, [&](const EditResult& result) { CheckEdit(result, saved, c.original, c.notSaved); });
        EXPECT_GT(runs, 1) << "no allocation of the edit was swept";
        std::printf("%s: %lld allocations along the call (opening, answers, OK and save)\n", c.name,
                    static_cast<long long>(runs - 1));
    }
}

TEST(AllocationSweep, ConversionConvertsOrKeepsEveryByte) {
    TempDir folder;
    const std::string path = folder.File("replay003.rep");
    const Bytes original = MistgaleReplay(true);
    std::FILE* out = std::fopen("/dev/null", "w");
    ASSERT_NE(out, nullptr);
    std::fputs("buffer", out);  // the stream's buffer exists before any fault
    auto run = [&](std::int64_t k) {
        WriteFile(path, original);
        const std::vector<std::string> files{path};
        allocations::FailAt(k);
        const int code = host::RunConversion(files, false, out);
        allocations::Stop();
        return Leftover(code, path);
    };
    const EditResult converted = run(0);
    ASSERT_EQ(converted.code, 0);
    ASSERT_EQ(converted.bytes.size(), original.size() + 12);
    const std::int64_t runs = SweepAllocations<EditResult>(
        run, [&](const EditResult& result) { CheckEdit(result, converted, original, {3}); });
    EXPECT_GT(runs, 1) << "no allocation of the conversion was swept";
    std::printf("tvphost --convert: %lld allocations along the call\n", static_cast<long long>(runs - 1));
    std::fclose(out);
}

// What a tvphost mode printed and answered.
struct ModeRun {
    int code = -1;
    bool threw = false;
    std::string out, err;
};

// mode() with the k-th allocation failing, its output captured.
ModeRun RunModeFailingAt(const TempDir& folder, std::int64_t k, const std::function<int()>& mode) {
    ModeRun result;
    CapturedOutput output(folder);
    allocations::FailAt(k);
    try {
        result.code = mode();
    } catch (...) {
        result.threw = true;
    }
    allocations::Stop();
    std::tie(result.out, result.err) = output.Take();
    return result;
}

TEST(AllocationSweep, EditModeNamesAFileItCouldNotFinishAndGoesOn) {
    TempDir folder;
    // A long folder name: the paths tvphost copies live on the heap.
    const fs::path replays = folder.Path() / "replays whose paths need the heap";
    fs::create_directories(replays);
    const std::vector<std::string> files{(replays / "match1.rep").string(), (replays / "match2.rep").string()};
    host::PluginSet plugins = host::LoadPlugins({(fs::path(PELLAN_PLUGIN_DIR) / "Skarn.tvp").string()});
    ASSERT_EQ(plugins.loaded.size(), 1u);
    ScopedVariable dialogInput("PELLAN_DIALOG_FD", nullptr);
    const host::DialogRequest request{false, "", true};
    auto run = [&](std::int64_t k) {
        for (const std::string& file : files) WriteFile(file, VortalisImage({}));
        // Cancel, in each editor.
        const std::string answers = "c\nc\n";
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0 || ::write(pipeEnds[1], answers.data(), answers.size()) != ssize_t(answers.size()))
            std::abort();
        ::close(pipeEnds[1]);
        dialogInput.Set(std::to_string(pipeEnds[0]).c_str());
        ModeRun result = RunModeFailingAt(folder, k, [&] { return host::RunDialogs(plugins, files, request); });
        ::close(pipeEnds[0]);
        return result;
    };
    auto ended = [](const ModeRun& r, const std::string& file) {
        return r.out.find("Skarn.tvp: EditDialog " + file + ": ") != std::string::npos;
    };
    auto named = [](const ModeRun& r, const std::string& file) {
        return r.err.find("tvphost: Skarn.tvp: EditDialog " + file + " failed: there was not enough memory\n") !=
               std::string::npos;
    };
    const ModeRun clean = run(0);
    ASSERT_FALSE(clean.threw);
    ASSERT_TRUE(ended(clean, files[0]) && ended(clean, files[1])) << clean.out << clean.err;
    std::int64_t namedRuns = 0;
    const std::int64_t runs = SweepAllocations<ModeRun>(run, [&](const ModeRun& r) {
        EXPECT_FALSE(r.threw) << "an exception left tvphost's dialog mode";
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!named(r, files[i])) continue;
            ++namedRuns;
            EXPECT_FALSE(ended(r, files[i])) << "a file both ended and failed";
            EXPECT_GE(r.code, 3) << "a failed step, yet exit " << r.code;
            // One allocation failed: the other file's step ran without a fault.
            EXPECT_TRUE(ended(r, files[1 - i])) << r.out;
        }
    });
    EXPECT_GT(namedRuns, 0) << "no allocation of tvphost's own step was swept";
    std::printf("tvphost --edit over two replays: %lld allocations along the call, %lld failed in tvphost's step\n",
                static_cast<long long>(runs - 1), static_cast<long long>(namedRuns));
}

// The cells of a CSV line, counted as a spreadsheet reads them: commas inside quotes are part of
// a cell.
std::size_t CsvCellCount(std::string_view line) {
    std::size_t cells = 1;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) ++cells;
    }
    return cells;
}

TEST(AllocationSweep, CsvListingHoldsWholeRowsOnly) {
    TempDir folder;
    const fs::path replays = folder.Path() / "replays whose paths need the heap";
    fs::create_directories(replays);
    std::vector<std::string> files;
    for (const char* name : {"varesk_01.rpy", "varesk_02.rpy", "varesk_03.rpy"}) {
        files.push_back((replays / name).string());
        WriteFile(files.back(), CommentReplay());  // its comment holds a comma: a quoted cell
    }
    host::PluginSet plugins = host::LoadPlugins({(fs::path(PELLAN_PLUGIN_DIR) / "varesk.tvp").string()});
    ASSERT_EQ(plugins.loaded.size(), 1u);
    const host::ListingRequest request{true, host::Format::Csv, false, "", {}};
    // An exception out of the mode (tvphost's main reports it) means the listing did not start.
    auto run = [&](std::int64_t k) {
        return RunModeFailingAt(folder, k, [&] { return host::RunListing(plugins, files, request); });
    };
    const ModeRun clean = run(0);
    ASSERT_EQ(clean.code, 0);
    const std::string header = clean.out.substr(0, clean.out.find("\r\n"));
    ASSERT_EQ(std::count(clean.out.begin(), clean.out.end(), '\n'), 4) << clean.out;
    std::int64_t failedRows = 0;
    const std::int64_t runs = SweepAllocations<ModeRun>(run, [&](const ModeRun& r) {
        if (r.threw) {
            EXPECT_EQ(r.out, "");
            return;
        }
        const bool anyFailed = r.err.find(" failed: there was not enough memory\n") != std::string::npos;
        if (anyFailed) ++failedRows;
        EXPECT_EQ(r.code, anyFailed ? 3 : 0) << r.err;
        // Every line whole: as many cells as the header, ended by CR LF.
        if (!r.out.empty()) {
            ASSERT_TRUE(r.out.size() >= 2 && r.out.compare(r.out.size() - 2, 2, "\r\n") == 0) << r.out;
            std::string_view rest(r.out);
            EXPECT_EQ(rest.substr(0, header.size() + 2), header + "\r\n");
            for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos; rest.remove_prefix(end + 2))
                EXPECT_EQ(CsvCellCount(rest.substr(0, end)), CsvCellCount(header)) << r.out;
        }
        // Each file's row once, unless its step is named as failed: then not at all.
        for (const std::string& file : files) {
            const std::string name = fs::path(file).filename().string();
            const bool named = r.err.find(" " + file + " failed: ") != std::string::npos;
            std::size_t seen = 0;
            for (std::size_t at = 0; (at = r.out.find("," + name + ",", at)) != std::string::npos; ++at) ++seen;
            EXPECT_EQ(seen, named ? 0u : 1u) << r.out << r.err;
        }
    });
    EXPECT_GT(failedRows, 0) << "no allocation of tvphost's listing step was swept";
    std::printf("tvphost CSV listing of three replays: %lld allocations along the call, %lld failed in a step\n",
                static_cast<long long>(runs - 1), static_cast<long long>(failedRows));
}

}  // namespace
}  // namespace pellan::testing
