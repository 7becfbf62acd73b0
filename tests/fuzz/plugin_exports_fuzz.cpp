// Fuzz target: any bytes as a replay handed to every plug-in, in memory form (the host's
// bytes) and in path form (a file of those bytes, named as the plug-in's replays are), through
// the calls behind the exports: IsSupported, GetFileInfoList and both details texts. The first
// byte picks the settings. Every call must answer one of its status codes, hand over a buffer
// exactly when it answers 0, and never read outside the data or the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/plugin_calls.h"
#include "fuzz_plugins.h"  // PELLAN_FUZZ_PLUGINS(X): X(name) for each plug-in, written by CMake

namespace pellan {
// Each plug-in's descriptor, compiled under its own name (see CMakeLists.txt).
#define PELLAN_DECLARE_DESCRIPTOR(name) const PluginDescriptor& FuzzDescriptor_##name();
PELLAN_FUZZ_PLUGINS(PELLAN_DECLARE_DESCRIPTOR)
#undef PELLAN_DECLARE_DESCRIPTOR
}  // namespace pellan

using namespace pellan;

namespace {

const PluginDescriptor* const kPlugins[] = {
#define PELLAN_LIST_DESCRIPTOR(name) &FuzzDescriptor_##name(),
    PELLAN_FUZZ_PLUGINS(PELLAN_LIST_DESCRIPTOR)
#undef PELLAN_LIST_DESCRIPTOR
};

// Names the plug-ins' own replays carry, so that the name tests let the bytes through.
std::string ReplayPath(const std::string& folder, const PluginDescriptor& plugin) {
    if (plugin.versus != nullptr) return folder + "/replay007.rep";
    std::string_view section = plugin.settings.section;
    return folder + "/" + std::string(section.substr(0, section.find('.'))) + "_07.rpy";
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void CheckAnswer(std::int32_t status, char* buffer) {
    if (status != kDone && status != kNotSupported && status != kCannotRead && status != kNoMemory) std::abort();
    if ((status == kDone) != (buffer != nullptr)) std::abort();
    std::free(buffer);
}

void AskEveryExport(const PluginDescriptor& plugin, const PluginState& state, const void* source, std::uint32_t size) {
    Supports(plugin, state, source, size);
    for (DataKind kind : {DataKind::Row, DataKind::Text1, DataKind::Text2}) {
        char* buffer = nullptr;
        CheckAnswer(FileData(plugin, state, kind, source, size, &buffer), buffer);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    PluginState state;
    state.settings.CommentBlt = data[0] % 3;
    state.settings.NameBlt = (data[0] >> 2) & 1;
    state.settings.ZeroDelete = (data[0] >> 3) & 1;
    const std::uint8_t* replay = data + 1;
    const std::size_t replaySize = size - 1;
    // A folder of this input for the path-form files; libFuzzer ends without running atexit.
    char folder[] = "/tmp/pellan-exports-fuzz-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    for (const PluginDescriptor* plugin : kPlugins) {
        // Memory form: the host hands over the bytes; a size of 0 would mean a path.
        if (replaySize != 0) AskEveryExport(*plugin, state, replay, std::uint32_t(replaySize));
        const std::string path = ReplayPath(folder, *plugin);
        if (!WriteFile(path, replay, replaySize)) std::abort();
        AskEveryExport(*plugin, state, path.c_str(), 0);
        ::unlink(path.c_str());
    }
    ::rmdir(folder);
    return 0;
}
