/*
 * Writes the one line that names a failed file step on standard error, falling back to the path's
 * raw bytes when converting it to UTF-8 throws. Being noexcept, it can be the report callback of
 * RunFileStep.
 */
#include "host/file_step.h"

#include <cstdio>

#include "host/console.h"
#include "host/text_encoding.h"

namespace pellan::host {

void ReportStepFailure(const std::string& plugin, const char* step, const std::string& path, const char* what) noexcept {
    const char* afterPlugin = plugin.empty() ? "" : ": ";
    const char* beforePath = path.empty() ? "" : " ";
    try {
        PrintUtf8(stderr, "tvphost: %s%s%s%s%s failed: %s\n", plugin.c_str(), afterPlugin, step, beforePath,
                  PathToUtf8(path).c_str(), what);
    } catch (...) {
        // No memory for the path in UTF-8: the path's own bytes.
        std::fprintf(stderr, "tvphost: %s%s%s%s%s failed: %s\n", plugin.c_str(), afterPlugin, step, beforePath,
                     path.c_str(), what);
    }
    // Flushed so the failure line keeps its place among the lines the run prints next.
    std::fflush(stderr);
}

}  // namespace pellan::host
