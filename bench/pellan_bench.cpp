// The per-file cost of the plug-ins against the floor of reading a file once, both sides in
// one run over the same files, measured in turns of short batches (the medians are compared):
//   A: IsSupported + GetFileInfoList + free, path form, as a host calls them;
//   B: open + fstat + read of the whole file + close;
//   F: the system calls the interface needs at the least (InterfaceFloor), made directly.
// Then tvphost over 10,000 replays of the six USER-block games against a loop that opens and
// reads each once and against the least a host needs (the folder read, then HostFloor per
// replay), the peak memory
// of GetFileInfoList on a 50 MB replay and of a comment save into a 200 MB one, the peak
// memory of GetFileInfoList on replays with a 1 KiB and a 300 MB comment in each display mode,
// for each USER-block plug-in the peak memory and time of GetFileInfoList on summary blocks of
// 25 and 100 MiB of short lines and of 100 MiB in one line (these two alone with
// --summary-blocks), and the peak memory
// of each editor's OK and of tvphost --convert on a 1 GiB replay against an idle process of
// the same kind (alone with --edits).
//
//   pellan_bench [--summary-blocks | --edits] <folder with the .tvp files and tvphost> [scratch folder]
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/plugin_library.h"
#include "tools/mistgale_replay_builder.h"
#include "tools/replay_builder.h"
#include "tools/vortalis_replay_builder.h"
#include "dialogs/comment_file.h"

namespace {

namespace fs = std::filesystem;
using namespace pellan;
using Clock = std::chrono::steady_clock;

// Seconds per call of a batch of calls that takes about 20 ms.
double SecondsPerCallInBatch(const std::function<void()>& call) {
    long calls = 0;
    auto start = Clock::now();
    double elapsed = 0;
    while (elapsed < 0.02) {
        call();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return elapsed / double(calls);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds per call of each function: batches of each in turn, the median of each, so that a
// change of the machine's load meets every side alike.
std::vector<double> SideBySide(const std::vector<std::function<void()>>& calls) {
    std::vector<std::vector<double>> batches(calls.size());
    for (const auto& call : calls) call();
    for (int round = 0; round < 15; ++round)
        for (std::size_t i = 0; i < calls.size(); ++i) batches[i].push_back(SecondsPerCallInBatch(calls[i]));
    std::vector<double> medians;
    for (auto& batch : batches) medians.push_back(Median(batch));
    return medians;
}

void ReadOnce(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) std::abort();
    struct stat st;
    ::fstat(fd, &st);
    std::vector<char> bytes(std::size_t(st.st_size));
    if (::read(fd, bytes.data(), bytes.size()) != st.st_size) std::abort();
    ::close(fd);
}

// The system calls that the plug-in interface needs at the least, made directly: IsSupported in
// path form opens the file, makes sure it is a regular file (a pipe or a device is never read)
// and reads its leading bytes; GetFileInfoList does the same with a page, and in a file longer
// than a page also reads the USER blocks at its end.
void InterfaceFloor(const std::string& path, std::size_t size) {
    char leading[4];
    struct stat st;
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &st) != 0 || ::pread(fd, leading, sizeof leading, 0) != sizeof leading) std::abort();
    ::close(fd);
    std::vector<char> page(4096);
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &st) != 0 || ::pread(fd, page.data(), page.size(), 0) <= 0) std::abort();
    if (size > page.size() && ::pread(fd, page.data(), page.size(), off_t(size - 200)) <= 0) std::abort();
    ::close(fd);
}

// The paths of the files in a folder, in the folder's order: what a host must read to learn
// which replays a folder holds.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> paths;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) std::abort();
    while (dirent* entry = ::readdir(dir))
        if (entry->d_type == DT_REG) paths.push_back(folder + "/" + entry->d_name);
    ::closedir(dir);
    return paths;
}

// What a host needs at the least per replay: one open that learns the size and date and reads
// the leading bytes, then the plug-in's GetFileInfoList with its own open, check and read.
void HostFloor(const std::string& path) {
    char leading[60];
    struct stat st;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &st) != 0 || ::read(fd, leading, sizeof leading) <= 0) std::abort();
    ::close(fd);
    std::vector<char> page(4096);
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &st) != 0 || ::pread(fd, page.data(), page.size(), 0) <= 0) std::abort();
    ::close(fd);
}

samples::Bytes Replay(const std::string& magic, std::size_t size) {
    std::string summary = "Name Bench\r\nDate 2024/01/02\r\nScore 123456789\r\nSlow 0.25%\r\nVersion 1.00\r\n";
    std::string body(size > 200 ? size - 200 : 0, 'b');
    return samples::BuildReplay(samples::ReplayOf(magic, body, {samples::Summary(summary), samples::Comment("bench")}));
}

// Peak resident memory in KiB of work run in a child process, the seconds the work took there
// (timed inside the child, so that neither the fork nor the child's exit counts), and the
// child's exit code (-1 when it did not exit).
struct ChildCost {
    long peakKiB = 0;
    double seconds = 0;
    int exitCode = -1;
};
ChildCost RunInChild(const std::function<void()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) std::abort();
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        auto start = Clock::now();
        work();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (::write(pipeEnds[1], &seconds, sizeof seconds) != sizeof seconds) ::_exit(1);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    ChildCost cost;
    if (::read(pipeEnds[0], &cost.seconds, sizeof cost.seconds) != sizeof cost.seconds) cost.seconds = -1;
    ::close(pipeEnds[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    cost.peakKiB = usage.ru_maxrss;
    cost.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return cost;
}

// RunInChild for a figure that the bench prints: a child that failed (an aborted write or call)
// ends the bench, since its figures would be those of a run that did not do the work.
ChildCost MeasuredInChild(const char* what, const std::function<void()>& work) {
    const ChildCost cost = RunInChild(work);
    if (cost.exitCode != 0) {
        std::fprintf(stderr, "bench: %s failed in its child (exit %d)\n", what, cost.exitCode);
        std::exit(1);
    }
    return cost;
}

long PeakKiB(const std::function<void()>& work, int* exitCode = nullptr) {
    const ChildCost cost = RunInChild(work);
    if (exitCode) *exitCode = cost.exitCode;
    return cost.peakKiB;
}

// A replay whose summary block is line repeated until it holds about blockBytes, behind a
// small body, with a short comment.
samples::Bytes ReplayWithLongSummary(const std::string& magic, std::string_view line, std::size_t blockBytes,
                                     bool oneLine = false) {
    std::string summary;
    summary.reserve(blockBytes + line.size());
    if (oneLine) {  // the line without its CR LF, its value lengthened to the whole block
        summary.append(line.substr(0, line.size() - 2));
        summary.resize(blockBytes - 2, 'a');
        summary.append("\r\n");
    }
    while (summary.size() < blockBytes) summary.append(line);
    return samples::BuildReplay(samples::ReplayOf(magic, std::string(1024, 'b'),
                                                  {samples::Summary(summary), samples::Comment("bench")}));
}

// GetFileInfoList in path form on replays whose summary block is large: the peak memory above
// an idle child against the block's size, and the time against one read of the same file.
void LargeSummaryBlocks(const fs::path& dist, const fs::path& scratch) {
    struct Game {
        const char* plugin;
        const char* magic;
        const char* line;  // a short summary line the game's reader recognises
    };
    // The old-generation lines are Shift-JIS: "難易度" TAB "N".
    const Game games[] = {
        {"varesk", "vrsk", "Score 1\r\n"},  {"dunmere", "dnmr", "Score 1\r\n"},
        {"kolbrin", "kbrn", "Score 1\r\n"}, {"quillet", "qllt", "Score 1\r\n"},
        {"mossel", "MSSL", "\x93\xef\x88\xd5\x93\x78\tN\r\n"},
        {"peltra", "PLTR", "\x93\xef\x88\xd5\x93\x78\tN\r\n"},
    };
    struct Block {
        const char* name;
        std::size_t mib;
        bool recognised;
        bool oneLine;
    };
    const Block blocks[] = {
        {"a", 25, false, false}, {"a", 100, false, false}, {"known", 100, true, false}, {"1line", 100, true, true}};
    std::printf("GetFileInfoList on a large summary block of short CR LF lines (\"a\": 3-byte lines no reader knows; "
                "\"known\": a line the game reads; \"1line\": that line with its value as long as the block); peak "
                "memory above an idle child measured beside it\n");
    std::printf("%-8s %-6s %9s %9s %9s %10s %9s %9s %9s\n", "plug-in", "lines", "block MiB", "idle MiB", "peak+ MiB",
                "peak/block", "list s", "read s", "list/read");
    for (const Game& game : games) {
        host::PluginLibrary plugin((dist / (std::string(game.plugin) + ".tvp")).string());
        if (!plugin.Loaded()) {
            std::fprintf(stderr, "cannot load %s: %s\n", game.plugin, plugin.Error().c_str());
            std::exit(1);
        }
        for (const Block& block : blocks) {
            const std::string path = (scratch / (std::string(game.plugin) + "_big.rpy")).string();
            const std::size_t blockBytes = block.mib * 1024 * 1024;
            // Written by a child, so that no heap this process freed is there for the measured
            // children to reuse unseen.
            MeasuredInChild("writing the replay", [&] {
                if (!samples::WriteBytes(path, ReplayWithLongSummary(game.magic, block.recognised ? game.line : "a\r\n",
                                                                     blockBytes, block.oneLine)))
                    std::abort();
            });
            const ChildCost list = MeasuredInChild("GetFileInfoList", [&] {
                char* row = nullptr;
                if (plugin.GetFileInfoList(path.c_str(), 0, &row) != 0) std::abort();
                host::HostBuffer free(row);
            });
            const ChildCost read = MeasuredInChild("reading the replay", [&] { ReadOnce(path); });
            const long idle = PeakKiB([] {});
            const double peakMiB = double(list.peakKiB - idle) / 1024;
            std::printf("%-8s %-6s %9zu %9.1f %9.1f %10.2f %9.3f %9.3f %9.1f\n", game.plugin, block.name, block.mib,
                        double(idle) / 1024, peakMiB, peakMiB / double(block.mib), list.seconds, read.seconds,
                        list.seconds / read.seconds);
            fs::remove(path);
        }
    }
}

// GetFileInfoList in path form on a replay whose comment is 1 KiB and on one whose comment is
// 300 MB, in every display mode: the peak memory above an idle child. The row shows at most the
// comment's first 1,026 bytes, so both peaks should be alike.
void LargeComments(const fs::path& dist, const fs::path& scratch) {
    struct Game {
        const char* plugin;
        const char* magic;
    };
    const Game games[] = {{"varesk", "vrsk"}, {"quillet", "qllt"}};
    const std::size_t sizes[] = {1024, 300u * 1000 * 1000};
    std::printf("GetFileInfoList on a replay with a large comment (lines of 80 bytes, CR LF), peak memory above an idle "
                "child\n%-8s %12s %12s %12s %12s\n", "plug-in", "comment B", "whole MiB", "first line", "slashes");
    const long idle = PeakKiB([] {});
    for (const Game& game : games) {
        const std::string plugin = (dist / (std::string(game.plugin) + ".tvp")).string();
        for (std::size_t size : sizes) {
            const std::string path = (scratch / (std::string(game.plugin) + "_02.rpy")).string();
            MeasuredInChild("writing the replay", [&] {
                std::string comment;
                comment.reserve(size + 80);
                while (comment.size() < size) comment.append(std::string(78, 'c') + "\r\n");
                comment.resize(size);
                if (!samples::WriteBytes(path, samples::BuildReplay(samples::ReplayOf(
                                                   game.magic, std::string(1024, 'b'),
                                                   {samples::Summary("Score 1\r\n"), samples::Comment(comment)}))))
                    std::abort();
            });
            double peaks[3];
            for (int mode = 0; mode < 3; ++mode) {
                // The display mode is a setting read at load: a settings file beside a copy of
                // the plug-in in the scratch folder.
                const fs::path copy = scratch / "mode" / (std::string(game.plugin) + ".tvp");
                fs::create_directories(copy.parent_path());
                fs::copy_file(plugin, copy, fs::copy_options::overwrite_existing);
                std::FILE* ini = std::fopen((copy.parent_path() / "pellan_tvp.ini").c_str(), "w");
                std::fprintf(ini, "[%s.tvp]\nCommentBlt=%d\n", game.plugin, mode);
                std::fclose(ini);
                const long peak = MeasuredInChild("GetFileInfoList", [&] {
                                      host::PluginLibrary loaded(copy.string());
                                      char* row = nullptr;
                                      if (!loaded.Loaded() || loaded.GetFileInfoList(path.c_str(), 0, &row) != 0)
                                          std::abort();
                                      host::HostBuffer free(row);
                                  }).peakKiB;
                peaks[mode] = double(peak - idle) / 1024;
            }
            std::printf("%-8s %12zu %12.1f %12.1f %12.1f\n", game.plugin, size, peaks[0], peaks[1], peaks[2]);
            fs::remove(path);
        }
    }
    fs::remove_all(scratch / "mode");
}

// The peak memory of a child that runs argv as its program (execv keeps the high-water mark
// of the child's own life, which before the exec is the forked bench).
long PeakKiBOfProgram(const std::vector<std::string>& argv, int* exitCode = nullptr) {
    return PeakKiB([&] {
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execv(args[0], args.data());
        ::_exit(127);
    }, exitCode);
}

// Runs argv as a program, its standard output into /dev/null when quiet, and waits for it; false
// when it did not exit with 0. Spawned without a shell, so that the time is the program's own.
bool RunProgram(const std::vector<std::string>& argv, bool quiet) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::fflush(stdout);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const bool spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An editor's OK on the replay at path: the plug-in's EditDialog answered through the terminal
// view's answer pipe, as a user at a terminal answers it.
void EditWithAnswers(host::PluginLibrary& plugin, const std::string& path, const std::string& answers) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0 || ::write(pipeFds[1], answers.data(), answers.size()) != ssize_t(answers.size()))
        std::abort();
    ::close(pipeFds[1]);
    ::setenv("PELLAN_DIALOG_FD", std::to_string(pipeFds[0]).c_str(), 1);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    if (plugin.EditDialog(nullptr, path.c_str()) != 0) std::_Exit(3);
}

constexpr std::uintmax_t kGiB = std::uintmax_t(1) << 30;

// A versus replay of bytes made 1 GiB long with zeros behind what the game wrote: the editors
// keep those bytes as a range of the open file, so they cost no memory.
void WriteGiBReplay(const std::string& path, const samples::Bytes& bytes) {
    samples::WriteBytes(path, bytes);
    fs::resize_file(path, kGiB);
}

// Peak memory of each editor's OK and of tvphost --convert on a 1 GiB replay.
void EditPeaks(const fs::path& dist, const fs::path& scratch) {
    const long idle = PeakKiB([] {});
    const std::string replay = (scratch / "replay001.rep").string();
    const std::string comment = (scratch / "varesk_01.rpy").string();
    const std::string editor = (scratch / "editor.sh").string();
    {
        std::FILE* script = std::fopen(editor.c_str(), "w");
        std::fputs("printf 'one more line\\n' >> \"$1\"\n", script);
        std::fclose(script);
    }
    ::setenv("VISUAL", ("sh '" + editor + "'").c_str(), 1);
    struct EditCase {
        const char* what;
        const char* plugin;
        std::string path;
        std::function<void()> write;
        std::string answers;
    };
    samples::MistgaleLayout oldMistgale;
    oldMistgale.oldFormat = true;
    for (std::uint8_t i = 0; i < 3; ++i) oldMistgale.records.push_back({i, 1, 2, 1, std::uint8_t(i + 1), 20});
    samples::MistgaleLayout newMistgale = oldMistgale;
    newMistgale.oldFormat = false;
    const EditCase cases[] = {
        // The body lies before the USER blocks, which the save writes anew: built, written and
        // let go before the child is forked.
        {"comment editor OK", "varesk", comment, [&] { samples::WriteBytes(comment, Replay("vrsk", kGiB)); }, ""},
        {"Vortalis editor OK", "Skarn", replay, [&] { WriteGiBReplay(replay, samples::BuildVortalisReplay({})); },
         "1\n2\no\n"},
        {"Mistgale editor OK", "sundrel", replay,
         [&] { WriteGiBReplay(replay, samples::BuildMistgaleReplay(newMistgale)); }, "1\nZed\n3\n5\no\n"},
        {"Mistgale editor OK, converted", "sundrel", replay,
         [&] { WriteGiBReplay(replay, samples::BuildMistgaleReplay(oldMistgale)); }, "12\ny\ny\no\n"},
    };
    std::printf("peak memory on a 1 GiB replay, against an idle child of the bench (%ld KiB):\n", idle);
    for (const EditCase& c : cases) {
        host::PluginLibrary plugin((dist / (std::string(c.plugin) + ".tvp")).string());
        c.write();
        int code = -1;
        const long peak = PeakKiB([&] { EditWithAnswers(plugin, c.path, c.answers); }, &code);
        std::printf("  %-30s %8ld KiB (+%ld KiB)%s\n", c.what, peak, peak - idle, code == 0 ? "" : " NOT SAVED");
        fs::remove(c.path);
    }
    ::unsetenv("VISUAL");
    const std::string tvphost = (dist / "tvphost").string();
    const long idleHost = PeakKiBOfProgram({tvphost, "--version"});
    WriteGiBReplay(replay, samples::BuildMistgaleReplay(oldMistgale));
    int code = -1;
    const long convert = PeakKiBOfProgram({tvphost, "--plugins", dist.string(), "--convert", replay}, &code);
    std::printf("  %-30s %8ld KiB (+%ld KiB against tvphost --version, %ld KiB)%s\n", "tvphost --convert", convert,
                convert - idleHost, idleHost, code == 0 && fs::file_size(replay) > kGiB ? "" : " NOT CONVERTED");
    fs::remove(replay);
    fs::remove(editor);
}

// A new folder of the bench's own in the temporary folder, removed with what is in it when the
// bench ends, also through std::exit.
fs::path gOwnScratch;
fs::path OwnScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "pellan-bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "bench: cannot make a folder in %s\n", fs::temp_directory_path().c_str());
        std::exit(1);
    }
    gOwnScratch = pattern;
    std::atexit([] {
        std::error_code error;
        fs::remove_all(gOwnScratch, error);
    });
    return gOwnScratch;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pellan_bench [--summary-blocks | --edits] <dist folder> [scratch folder]\n");
        return 2;
    }
    const bool blocksOnly = std::string_view(argv[1]) == "--summary-blocks";
    const bool editsOnly = std::string_view(argv[1]) == "--edits";
    if ((blocksOnly || editsOnly) && argc < 3) {
        std::fprintf(stderr, "usage: pellan_bench [--summary-blocks | --edits] <dist folder> [scratch folder]\n");
        return 2;
    }
    const int first = blocksOnly || editsOnly ? 2 : 1;
    const fs::path dist = fs::absolute(argv[first]);
    const fs::path scratch = argc > first + 1 ? fs::path(argv[first + 1]) : OwnScratchFolder();
    fs::create_directories(scratch);
    if (blocksOnly) {
        LargeComments(dist, scratch);
        LargeSummaryBlocks(dist, scratch);
        return 0;
    }
    if (editsOnly) {
        EditPeaks(dist, scratch);
        return 0;
    }

    struct Game {
        const char* plugin;
        const char* magic;
    };
    const Game games[] = {{"varesk", "vrsk"}, {"mossel", "MSSL"}};
    const std::size_t sizes[] = {1024, 100 * 1024, 5 * 1024 * 1024, 50 * 1024 * 1024};
    std::printf("%-8s %10s %10s %10s %10s %7s %7s\n", "plug-in", "size", "A us/file", "B us/file", "F us/file", "A/B",
                "A/F");
    for (const Game& game : games) {
        host::PluginLibrary plugin((dist / (std::string(game.plugin) + ".tvp")).string());
        if (!plugin.Loaded()) {
            std::fprintf(stderr, "cannot load %s: %s\n", game.plugin, plugin.Error().c_str());
            return 1;
        }
        for (std::size_t size : sizes) {
            const std::string path = (scratch / (std::string(game.plugin) + "_01.rpy")).string();
            samples::WriteBytes(path, Replay(game.magic, size));
            const std::size_t fileSize = fs::file_size(path);
            std::vector<double> t = SideBySide({
                [&] {
                    char* row = nullptr;
                    if (plugin.IsSupported(path.c_str(), 0) == 0 || plugin.GetFileInfoList(path.c_str(), 0, &row) != 0)
                        std::abort();
                    host::HostBuffer free(row);
                },
                [&] { ReadOnce(path); },
                [&] { InterfaceFloor(path, fileSize); },
            });
            std::printf("%-8s %10zu %10.2f %10.2f %10.2f %7.2f %7.2f\n", game.plugin, size, t[0] * 1e6, t[1] * 1e6,
                        t[2] * 1e6, t[0] / t[1], t[0] / t[2]);
        }
    }

    // tvphost over 10,000 replays of the six USER-block games in turn, one CSV file per plug-in
    // (what it adds to the floor includes writing them), against one open and read of each and
    // against the host floor. The folder holds these replays alone, also in a scratch folder that
    // an earlier run left, so that all three sides go through the same files.
    const fs::path many = scratch / "many";
    fs::remove_all(many);
    fs::create_directories(many);
    const Game mixed[] = {{"varesk", "vrsk"}, {"dunmere", "dnmr"}, {"kolbrin", "kbrn"},
                          {"quillet", "qllt"}, {"mossel", "MSSL"}, {"peltra", "PLTR"}};
    std::vector<std::string> paths;
    for (int i = 0; i < 10000; ++i) {
        const Game& game = mixed[std::size_t(i) % std::size(mixed)];
        char name[32];
        std::snprintf(name, sizeof name, "%s_%05d.rpy", game.plugin, i);
        paths.push_back((many / name).string());
        samples::WriteBytes(paths.back(), Replay(game.magic, 2048));
    }
    // The replays of six plug-ins make six tables: one CSV file each.
    const fs::path tables = scratch / "tables";
    fs::create_directories(tables);
    const std::vector<std::string> command = {(dist / "tvphost").string(), "--plugins", dist.string(), "--format", "csv",
                                              "--output", tables.string(), many.string()};
    auto seconds = [](const std::function<void()>& work) {
        auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> hosts, loops, floors;
    for (int round = 0; round < 5; ++round) {
        hosts.push_back(seconds([&] {
            if (!RunProgram(command, true)) std::fprintf(stderr, "tvphost failed\n");
        }));
        loops.push_back(seconds([&] {
            for (const std::string& path : paths) ReadOnce(path);
        }));
        floors.push_back(seconds([&] {
            for (const std::string& path : FolderEntries(many.string())) HostFloor(path);
        }));
    }
    const double host = Median(hosts), loop = Median(loops), floor = Median(floors);
    std::printf("tvphost over 10000 mixed replays: %.3f s, open and read loop: %.3f s, ratio %.2f; host floor loop "
                "(the folder read, then each replay) %.3f s, ratio %.2f (8 plug-ins loaded; medians of 5 runs each, in "
                "turn)\n",
                host, loop, host / loop, floor, host / floor);

    // Peak memory, against a child that loads the plug-in and does nothing.
    host::PluginLibrary varesk((dist / "varesk.tvp").string());
    const std::string big = (scratch / "varesk_50.rpy").string();
    samples::WriteBytes(big, Replay("vrsk", 50 * 1024 * 1024));
    const std::string huge = (scratch / "varesk_200.rpy").string();
    samples::WriteBytes(huge, Replay("vrsk", 200 * 1024 * 1024));
    long idle = PeakKiB([] {});
    long list = MeasuredInChild("GetFileInfoList of 50 MB", [&] {
                    char* row = nullptr;
                    if (varesk.GetFileInfoList(big.c_str(), 0, &row) != 0) std::abort();
                    host::HostBuffer free(row);
                }).peakKiB;
    constexpr ReplayFormat kFormat{"vrsk", BlockTail::NulAndZero, BlockTail::NulAndZero};
    long save = MeasuredInChild("the save into 200 MB", [&] {
                    OpenedReplay replay;
                    std::string shown;
                    if (LoadReplayComment(huge, kFormat, replay, shown) != CommentLoad::Found ||
                        SaveReplayComment(huge, kFormat, replay, "a new comment") != CommentSave::Saved)
                        std::abort();
                }).peakKiB;
    std::printf("peak memory: idle child %ld KiB, GetFileInfoList 50 MB %ld KiB (+%ld), save into 200 MB %ld KiB (+%ld)\n",
                idle, list, list - idle, save, save - idle);
    fs::remove(big);
    fs::remove(huge);

    LargeComments(dist, scratch);
    LargeSummaryBlocks(dist, scratch);
    // A program's peak counts the image it was started from, so the editors are measured from a
    // new bench process that has not grown with the runs above.
    if (!RunProgram({"/proc/self/exe", "--edits", dist.string(), scratch.string()}, false)) return 1;
    return 0;
}
