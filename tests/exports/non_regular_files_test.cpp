// Files that are not regular files (a FIFO, a socket, links to devices), named as each plug-in's
// replays are named: every path-form export answers as for a file that cannot be read, without
// waiting on the file, reading it or deleting it. Each call runs in a child process under a time
// limit, so that a call that blocks fails the test instead of hanging it. Linux only.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "tests/exports/export_fixture.h"
#include "tests/support/other_process.h"
#include "tests/support/non_regular_files.h"
#include "tools/sample_set.h"

namespace pellan::exports_test {
namespace {

using testing::ChildEnd;
using testing::RunInChild;
using testing::NonRegularFile;
using testing::NonRegularFiles;

constexpr int kCallLimitMilliseconds = 3000;

std::string ReplayName(const PluginCase& plugin) {
    return plugin.family == Family::Versus ? "replay001.rep" : "replay_01.rpy";
}

// One export called with a path, as a child's exit code: the status, plus 128 when a data
// export wrote to its out argument.
struct PathCall {
    std::string name;
    std::function<std::int32_t(const char*)> call;
    std::int32_t expected;
};

std::vector<PathCall> PathCalls(PluginLibrary& library) {
    std::vector<PathCall> calls = {
        {"IsSupported", [&library](const char* path) { return library.IsSupported(path, 0); }, 0}};
    std::vector<std::pair<const char*, host::GetFileInfoFn>> data = {{"GetFileInfoList", library.GetFileInfoList},
                                                                     {"GetFileInfoText1", library.GetFileInfoText1}};
    if (library.GetFileInfoText2) data.emplace_back("GetFileInfoText2", library.GetFileInfoText2);
    for (auto [name, fn] : data) {
        calls.push_back({name,
                         [fn](const char* path) {
                             DataResult result = CallData(fn, path, 0);
                             return result.status + (result.stored ? 128 : 0);
                         },
                         kNotSupported});
    }
    return calls;
}

// Every path-form export of library on file, each in a child that must end in time with the
// answer for a file that cannot be read.
void ExpectEachCallAnswersInTime(PluginLibrary& library, const NonRegularFile& file) {
    for (const PathCall& call : PathCalls(library)) {
        SCOPED_TRACE(file.what + ", " + call.name);
        ChildEnd end = RunInChild([&] { return call.call(file.path.c_str()); }, kCallLimitMilliseconds);
        EXPECT_EQ(end.kind, ChildEnd::Exited) << testing::Describe(end);
        EXPECT_EQ(end.code, call.expected) << "(+128: the out argument was written)";
    }
}

// What a name names itself (not a link's target): kind and node.
std::pair<mode_t, ino_t> NodeAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {0, 0};
    return {st.st_mode & S_IFMT, st.st_ino};
}

// Sets the last-write time of path itself (not of a link's target) to long ago, so that only
// the kind of file keeps it from being deleted.
void AgeItself(const std::string& path) {
    struct timespec times[2] = {{samples::UtcSeconds(2024, 1, 2, 3, 4), 0}, {samples::UtcSeconds(2024, 1, 2, 3, 4), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class NonRegularFileTest : public PluginTest {};

TEST_P(NonRegularFileTest, AnsweredAsAFileThatCannotBeRead) {
    NonRegularFiles files(temp_.Path(), ReplayName(Plugin()));
    for (const NonRegularFile& file : files.All()) ExpectEachCallAnswersInTime(Library(), file);
}

INSTANTIATE_TEST_SUITE_P(Plugins, NonRegularFileTest, ::testing::ValuesIn(AllPlugins()), ParamName);

// Skarn with ZeroDelete on deletes none of them, nor a link to an empty replay written long
// ago (the link nor its target), nor a folder named like a replay.
TEST(SkarnZeroDelete, DeletesNothingThatIsNoPlainFile) {
    TempDir plugin;
    plugin.WriteText("pellan_tvp.ini", "[Skarn.tvp]\r\nZeroDelete=1\r\n");
    std::unique_ptr<PluginLibrary> library = LoadPluginCopy(plugin, PluginNamed("Skarn"));
    TempDir replays;
    const std::string target = replays.Write("empty.rep", {});
    ASSERT_TRUE(samples::SetLastWriteUtc(target, samples::UtcSeconds(2024, 1, 2, 3, 4)));
    std::vector<NonRegularFile> kept = {{"a link to an empty replay", replays.File("link/replay001.rep")},
                                     {"a folder", replays.File("folder/replay001.rep")}};
    fs::create_directories(replays.Path() / "link");
    ASSERT_EQ(::symlink(target.c_str(), kept[0].path.c_str()), 0);
    fs::create_directories(kept[1].path);
    NonRegularFiles nonRegular(replays.Path() / "non_regular", "replay001.rep");
    kept.insert(kept.end(), nonRegular.All().begin(), nonRegular.All().end());
    for (const NonRegularFile& file : kept) {
        AgeItself(file.path);
        const auto before = NodeAt(file.path);
        ExpectEachCallAnswersInTime(*library, file);
        EXPECT_EQ(NodeAt(file.path), before) << file.what;
    }
    EXPECT_EQ(NodeAt(target).first, mode_t(S_IFREG)) << "the link's target";
}

}  // namespace
}  // namespace pellan::exports_test
