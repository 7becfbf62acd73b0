#include "frame/plugin_calls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>

#include "frame/family.h"
#include "platform/files.h"
#include "platform/host_buffer.h"

namespace pellan {

namespace {

// Path form: the name test before any open, then the leading bytes through the one open that
// the rest of the call reads from. IsSupported reads just the bytes the identification needs;
// the data exports read a page ahead, which holds the whole of a small replay, so the same
// read serves the rest of the call. 0 when the file is not this plug-in's or cannot be read
// (a pipe, a device or a folder is never opened for reading). A file that opened empty is
// handed to the family (Skarn's deletion of zero-byte replays) once it is closed again.
template <class Traits>
std::int32_t OpenAndIdentify(const PluginDescriptor& plugin, const Traits& traits, const PluginState& state,
                             const char* path, std::uint32_t readAhead, platform::FileReader& file) {
    const std::string_view name(path);
    if (!AcceptsName(traits, name)) return 0;
    if (!file.Open(path, std::max(readAhead, plugin.identifyBytes))) return 0;
    std::uint8_t head[platform::kReadAheadBytes];
    if (plugin.identifyBytes > sizeof head || !file.ReadAt(0, head, plugin.identifyBytes)) {
        const bool empty = file.Size() == 0;
        file.Close();
        if (empty) OnEmptyFile(traits, state, path);
        return 0;
    }
    return Identify(traits, ByteView(head, plugin.identifyBytes), name);
}

// Memory form: the identification sees the leading bytes it declares, as in path form, never
// the rest of the host's block.
template <class Traits>
std::int32_t SupportsIn(const PluginDescriptor& plugin, const Traits& traits, const PluginState& state,
                        const void* source, std::uint32_t size) {
    if (size != 0)
        return Identify(traits, ByteView(static_cast<const std::uint8_t*>(source), std::min(size, plugin.identifyBytes)), {});
    platform::FileReader file;
    return OpenAndIdentify(plugin, traits, state, static_cast<const char*>(source), 0, file);
}

template <class Traits>
std::int32_t FileDataIn(const PluginDescriptor& plugin, const Traits& traits, const PluginState& state, DataKind kind,
                        const void* source, std::uint32_t size, char** out) {
    if (size != 0) {
        if (SupportsIn(plugin, traits, state, source, size) == 0) return kNotSupported;
        if (out == nullptr) return kNoMemory;  // nowhere to deliver a buffer
        MemorySource bytes(ByteView(static_cast<const std::uint8_t*>(source), size));
        return Answer(plugin, traits, state, kind, bytes, ReplaySource{}, out);
    }
    const char* path = static_cast<const char*>(source);
    platform::FileReader file;
    if (OpenAndIdentify(plugin, traits, state, path, platform::kReadAheadBytes, file) == 0) return kNotSupported;
    if (out == nullptr) return kNoMemory;
    // A replay the host's 32-bit sizes cannot hold is one it cannot have read whole.
    if (file.Size() > platform::kLargestReplay) return kCannotRead;
    return Answer(plugin, traits, state, kind, file, ReplaySource{path, &file}, out);
}

}  // namespace

std::int32_t PluginInfo(const PluginDescriptor& plugin, std::int32_t index, char* buffer, std::uint32_t size) {
    if (index < 0 || index > 3) return 0;
    std::string_view text = plugin.info[std::size_t(index)];
    std::int32_t length = std::int32_t(text.size());
    if (buffer == nullptr) return length;
    if (size <= text.size()) return 0;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return length;
}

std::int32_t ColumnTable(const PluginDescriptor& plugin, char** out) {
    if (out == nullptr) return kNoMemory;
    std::size_t records = plugin.columns.size() + 1;
    char* buffer = platform::AllocateHostBuffer(records * sizeof(ColumnInfo));
    *out = buffer;
    if (buffer == nullptr) return kNoMemory;
    auto* table = reinterpret_cast<ColumnInfo*>(buffer);
    for (std::size_t i = 0; i < plugin.columns.size(); ++i) {
        const ColumnEntry& column = plugin.columns[i];
        std::memcpy(table[i].label, column.label.data(), std::min(column.label.size(), sizeof table[i].label - 1));
        table[i].alignRight = column.alignRight;
        table[i].numberKind = column.numberKind;
        table[i].hostColumn = column.hostColumn;
    }
    return kDone;
}

std::int32_t Supports(const PluginDescriptor& plugin, const PluginState& state, const void* source, std::uint32_t size) {
    if (source == nullptr) return std::int32_t(plugin.identifyBytes);
    return std::visit([&](const auto& traits) { return SupportsIn(plugin, traits, state, source, size); }, plugin.family);
}

std::int32_t FileData(const PluginDescriptor& plugin, const PluginState& state, DataKind kind,
                      const void* source, std::uint32_t size, char** out) {
    if (source == nullptr) return Supports(plugin, state, source, size) == 0 ? kNotSupported : kCannotRead;
    return std::visit(
        [&](const auto& traits) { return FileDataIn(plugin, traits, state, kind, source, size, out); }, plugin.family);
}

}  // namespace pellan
