// write_samples FOLDER: writes the sample files into three folders inside FOLDER (created when
// missing): replays/, edge-cases/ and version-files/.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tools/sample_set.h"

// Exits with 64 for any argument count but one, with 1 when the set cannot be written, otherwise
// with 0 after one summary line.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_samples FOLDER\n");
        return 64;
    }
    std::error_code error;
    // The error_code overload reports a failure instead of throwing; only WriteSampleSet's result
    // decides the exit.
    std::filesystem::create_directories(argv[1], error);
    if (!pellan::samples::WriteSampleSet(argv[1])) {
        std::fprintf(stderr, "write_samples: cannot write the samples into %s\n", argv[1]);
        return 1;
    }
    using pellan::samples::SampleFolder;
    // The set is built once more, only to count its files in each folder for the summary.
    std::vector<pellan::samples::SampleFile> files = pellan::samples::SampleSet();
    std::printf("wrote %zu sample files into %s:", files.size(), argv[1]);
    for (SampleFolder folder : {SampleFolder::Replays, SampleFolder::EdgeCases, SampleFolder::BesidePlugins}) {
        // count_if yields a ptrdiff_t, which is why the count is printed with %td.
        auto count = std::count_if(files.begin(), files.end(), [&](const auto& file) { return file.folder == folder; });
        std::printf(" %s/ %td", pellan::samples::FolderName(folder), count);
    }
    std::printf("\n");
    return 0;
}
