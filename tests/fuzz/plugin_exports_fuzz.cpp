// Fuzz target: any bytes as a replay handed to every plug-in, in memory form (the host's
// bytes) and in path form (a file of those bytes, named as the plug-in's replays are), through
// the calls behind the exports: IsSupported, GetFileInfoList and both details texts. The first
// byte picks the settings. Every call must answer one of its status codes, hand over a buffer
// exactly when it answers 0, and never read outside the data or the file; and both forms must
// give the same answers, apart from what only a path gives (the replay number and the version).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "frame/info_row.h"
#include "frame/plugin_calls.h"
#include "mistgale/mistgale_show.h"
#include "vortalis/vortalis_record.h"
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
    if (std::holds_alternative<VersusTraits>(plugin.family)) return folder + "/replay007.rep";
    std::string_view section = plugin.settings.section;
    return folder + "/" + std::string(section.substr(0, section.find('.'))) + "_07.rpy";
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// What one call answered: its status and, with 0, the text of its buffer (a row's slots
// joined, a details text up to its NUL), what only a path gives left out.
struct Answer {
    std::int32_t status = -1;
    std::string text;
    bool operator==(const Answer&) const = default;
};

bool IsSkarn(const PluginDescriptor& plugin) { return plugin.settings.section == "Skarn.tvp"; }

// The row slots only a path fills: the replay number and the version, by what the plug-in's
// columns show.
std::vector<std::size_t> PathOnlySlots(const PluginDescriptor& plugin) {
    const bool skarn = IsSkarn(plugin), versus = std::holds_alternative<VersusTraits>(plugin.family);
    auto pathOnly = [&](const ColumnField& shows) {
        if (shows.from == ColumnField::From::ReplayNumber) return true;
        if (shows.from != ColumnField::From::Record || !versus) return false;
        if (skarn) return shows.field == std::size_t(VortalisField::Version);
        return shows.field == std::size_t(MistgaleField::Number) || shows.field == std::size_t(MistgaleField::Version);
    };
    std::vector<std::size_t> slots;
    for (std::size_t column = 0; column < plugin.columns.size(); ++column)
        if (pathOnly(plugin.columns[column].shows)) slots.push_back(column);
    return slots;
}

// The details line only a path adds: the version of the file's date.
void EraseVersionLine(std::string& text) {
    for (std::string_view label : {"Skarnバージョン\t", "推定バージョン\t"}) {
        std::size_t at = text.find(label);
        if (at == std::string::npos) continue;
        std::size_t end = text.find("\r\n", at);
        text.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
}

Answer Ask(const PluginDescriptor& plugin, const PluginState& state, DataKind kind, const void* source,
           std::uint32_t size) {
    char* buffer = nullptr;
    Answer answer;
    answer.status = FileData(plugin, state, kind, source, size, &buffer);
    if (answer.status != kDone && answer.status != kNotSupported && answer.status != kCannotRead &&
        answer.status != kNoMemory)
        std::abort();
    if ((answer.status == kDone) != (buffer != nullptr)) std::abort();
    if (buffer == nullptr) return answer;
    if (kind == DataKind::Row) {
        const std::vector<std::size_t> pathOnly = PathOnlySlots(plugin);
        for (std::size_t slot = 0; slot < plugin.columns.size(); ++slot) {
            bool skip = false;
            for (std::size_t s : pathOnly) skip = skip || s == slot;
            if (!skip) answer.text.append(buffer + slot * kSlotSize, strnlen(buffer + slot * kSlotSize, kSlotSize));
            answer.text += '\n';
        }
    } else {
        answer.text = buffer;
        EraseVersionLine(answer.text);
    }
    std::free(buffer);
    return answer;
}

struct Answers {
    std::int32_t supported = -1;
    std::vector<Answer> data;
};

Answers AskEveryExport(const PluginDescriptor& plugin, const PluginState& state, const void* source, std::uint32_t size) {
    Answers answers;
    answers.supported = Supports(plugin, state, source, size);
    for (DataKind kind : {DataKind::Row, DataKind::Details, DataKind::Comment})
        answers.data.push_back(Ask(plugin, state, kind, source, size));
    return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    PluginState state;
    state.settings[SettingKey::CommentBlt] = data[0] % 3;
    state.settings[SettingKey::NameBlt] = (data[0] >> 2) & 1;
    state.settings[SettingKey::ZeroDelete] = (data[0] >> 3) & 1;
    const std::uint8_t* replay = data + 1;
    const std::size_t replaySize = size - 1;
    // A folder of this input for the path-form files; libFuzzer ends without running atexit.
    char folder[] = "/tmp/pellan-exports-fuzz-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    for (const PluginDescriptor* plugin : kPlugins) {
        // Memory form: the host hands over the bytes; a size of 0 would mean a path.
        Answers inMemory;
        if (replaySize != 0) inMemory = AskEveryExport(*plugin, state, replay, std::uint32_t(replaySize));
        const std::string path = ReplayPath(folder, *plugin);
        if (!WriteFile(path, replay, replaySize)) std::abort();
        Answers byPath = AskEveryExport(*plugin, state, path.c_str(), 0);
        if (replaySize != 0 && (byPath.supported != inMemory.supported || byPath.data != inMemory.data)) std::abort();
        ::unlink(path.c_str());
    }
    ::rmdir(folder);
    return 0;
}
