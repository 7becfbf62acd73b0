// The per-file cost of the plug-ins against the floor of reading a file once, both sides in
// one run over the same files:
//   A: IsSupported + GetFileInfoList + free, path form, as a host calls them;
//   B: open + fstat + read of the whole file + close.
// Then tvphost over 10,000 replays against a loop that opens and reads each once, and the
// peak memory of GetFileInfoList on a 50 MB replay and of a comment save into a 200 MB one.
//
//   pellan_bench <folder with the .tvp files and tvphost> [scratch folder]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/plugin_library.h"
#include "tools/replay_builder.h"
#include "userblock/replay_comment.h"

namespace {

namespace fs = std::filesystem;
using namespace pellan;
using Clock = std::chrono::steady_clock;

// Seconds per call, over at least a quarter of a second of calls.
double SecondsPerCall(const std::function<void()>& call) {
    call();
    long calls = 0;
    auto start = Clock::now();
    double elapsed = 0;
    while (elapsed < 0.25) {
        call();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return elapsed / double(calls);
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

samples::Bytes Replay(const std::string& magic, std::size_t size) {
    std::string summary = "Name Bench\r\nDate 2024/01/02\r\nScore 123456789\r\nSlow 0.25%\r\nVersion 1.00\r\n";
    std::string body(size > 200 ? size - 200 : 0, 'b');
    return samples::BuildReplay(samples::ReplayOf(magic, body, {samples::Summary(summary), samples::Comment("bench")}));
}

// Peak resident memory in KiB of work run in a child process.
long PeakKiB(const std::function<void()>& work) {
    pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pellan_bench <dist folder> [scratch folder]\n");
        return 2;
    }
    const fs::path dist = fs::absolute(argv[1]);
    const fs::path scratch = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "pellan-bench";
    fs::create_directories(scratch);

    struct Game {
        const char* plugin;
        const char* magic;
    };
    const Game games[] = {{"varesk", "vrsk"}, {"mossel", "MSSL"}};
    const std::size_t sizes[] = {1024, 100 * 1024, 5 * 1024 * 1024, 50 * 1024 * 1024};
    std::printf("%-8s %10s %12s %12s %8s\n", "plug-in", "size", "A us/file", "B us/file", "A/B");
    for (const Game& game : games) {
        host::PluginLibrary plugin((dist / (std::string(game.plugin) + ".tvp")).string());
        if (!plugin.Loaded()) {
            std::fprintf(stderr, "cannot load %s: %s\n", game.plugin, plugin.Error().c_str());
            return 1;
        }
        for (std::size_t size : sizes) {
            const std::string path = (scratch / (std::string(game.plugin) + "_01.rpy")).string();
            samples::WriteBytes(path, Replay(game.magic, size));
            double a = SecondsPerCall([&] {
                char* row = nullptr;
                if (plugin.IsSupported(path.c_str(), 0) == 0 || plugin.GetFileInfoList(path.c_str(), 0, &row) != 0)
                    std::abort();
                host::HostBuffer free(row);
            });
            double b = SecondsPerCall([&] { ReadOnce(path); });
            std::printf("%-8s %10zu %12.2f %12.2f %8.2f\n", game.plugin, size, a * 1e6, b * 1e6, a / b);
        }
    }

    // tvphost over 10,000 replays, CSV to /dev/null, against one open and read of each.
    const fs::path many = scratch / "many";
    fs::create_directories(many);
    const samples::Bytes small = Replay("vrsk", 2048);
    std::vector<std::string> paths;
    for (int i = 0; i < 10000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "varesk_%05d.rpy", i);
        paths.push_back((many / name).string());
        if (!fs::exists(paths.back())) samples::WriteBytes(paths.back(), small);
    }
    const std::string command = "'" + (dist / "tvphost").string() + "' --plugins '" + dist.string() +
                                "' --format csv '" + many.string() + "' > /dev/null";
    auto start = Clock::now();
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "tvphost failed\n");
    double host = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    for (const std::string& path : paths) ReadOnce(path);
    double loop = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("tvphost over 10000 replays: %.3f s, open and read loop: %.3f s, ratio %.2f (8 plug-ins loaded)\n",
                host, loop, host / loop);

    // Peak memory, against a child that loads the plug-in and does nothing.
    host::PluginLibrary varesk((dist / "varesk.tvp").string());
    const std::string big = (scratch / "varesk_50.rpy").string();
    samples::WriteBytes(big, Replay("vrsk", 50 * 1024 * 1024));
    const std::string huge = (scratch / "varesk_200.rpy").string();
    samples::WriteBytes(huge, Replay("vrsk", 200 * 1024 * 1024));
    long idle = PeakKiB([] {});
    long list = PeakKiB([&] {
        char* row = nullptr;
        varesk.GetFileInfoList(big.c_str(), 0, &row);
        host::HostBuffer free(row);
    });
    constexpr ReplayFormat kFormat{"vrsk", BlockTail::NulAndZero, BlockTail::NulAndZero};
    long save = PeakKiB([&] { SaveReplayComment(huge, kFormat, "a new comment"); });
    std::printf("peak memory: idle child %ld KiB, GetFileInfoList 50 MB %ld KiB (+%ld), save into 200 MB %ld KiB (+%ld)\n",
                idle, list, list - idle, save, save - idle);
    fs::remove(big);
    fs::remove(huge);
    return 0;
}
