/*
 * Writes what IsSupported, GetFileInfoList and both GetFileInfoText exports return for each loaded
 * plug-in and each file. Each export is asked first with the path and then with the file's bytes.
 * Row buffers appear as hex for each non-empty slot of kSlotSize bytes, and texts as hex up to
 * their NUL, so differing bytes show directly. Each file runs through RunFileStep, and RunProbe
 * turns the count of failed steps into the exit code.
 */
#include "host/probe.h"

#include <algorithm>
#include <cstring>

#include "host/exit_codes.h"
#include "host/file_step.h"
#include "platform/files.h"
#include "util/system_path.h"

namespace pellan::host {

namespace {

// Two lowercase hex digits per byte, high nibble first: byte 0x4a gives "4a".
std::string Hex(const char* bytes, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The row's slots that hold something, as "slot=hex"; texts up to their NUL.
std::string Describe(const char* buffer, std::size_t rowSlots) {
    if (!buffer) return "null";
    // A rowSlots of 0 marks a text answer, which is read up to its first NUL.
    if (rowSlots == 0) return Hex(buffer, std::strlen(buffer));
    std::string out;
    for (std::size_t i = 0; i < rowSlots; ++i) {
        const char* slot = buffer + i * kSlotSize;
        bool empty = true;
        // A slot counts as empty only when all its bytes are zero. A slot whose first byte is NUL
        // but whose later bytes are not prints as "i=" with no digits.
        for (std::size_t k = 0; k < kSlotSize && empty; ++k) empty = slot[k] == 0;
        if (!empty) out += " " + std::to_string(i) + "=" + Hex(slot, strnlen(slot, kSlotSize));
    }
    return out.empty() ? "empty" : out;
}

void ProbeCall(const char* name, GetFileInfoFn fn, const void* source, std::uint32_t size, std::size_t rowSlots,
               std::FILE* out) {
    if (!fn) {
        std::fprintf(out, "  %s: not exported\n", name);
        return;
    }
    char* raw = nullptr;
    std::int32_t status = fn(source, size, &raw);
    HostBuffer buffer(raw);
    // The buffer is described only for kDone; any other status prints with nothing after it.
    std::fprintf(out, "  %s: %d %s\n", name, status, status == kDone ? Describe(buffer.get(), rowSlots).c_str() : "");
}

}  // namespace

namespace {

// The record of one file: what each export answers for it in path form and in memory form.
void ProbeFile(PluginLibrary& plugin, std::size_t slots, std::uint32_t leading, const std::string& path,
               std::FILE* out) {
    Bytes bytes;  // none for an empty or unreadable file
    platform::ReadWholeFile(path, bytes);
    std::fprintf(out, "file %s (%zu bytes)\n", std::string(SystemFileNamePart(path)).c_str(), bytes.size());
    // The memory test gets at most leading bytes. With leading 64, a 40-byte file passes 40 and a
    // 1000-byte file passes 64; an empty file skips the call and prints 0.
    std::uint32_t head = std::uint32_t(std::min<std::size_t>(bytes.size(), leading));
    std::fprintf(out, "  IsSupported: path %d memory %d\n", plugin.IsSupported(path.c_str(), 0),
                 head ? plugin.IsSupported(bytes.data(), head) : 0);
    const char* source = path.c_str();
    ProbeCall("GetFileInfoList path", plugin.GetFileInfoList, source, 0, slots, out);
    ProbeCall("GetFileInfoText1 path", plugin.GetFileInfoText1, source, 0, 0, out);
    ProbeCall("GetFileInfoText2 path", plugin.GetFileInfoText2, source, 0, 0, out);
    // The memory form needs bytes, so an empty or unreadable file gets only the path-form lines.
    if (bytes.empty()) return;
    std::uint32_t size = std::uint32_t(bytes.size());
    ProbeCall("GetFileInfoList memory", plugin.GetFileInfoList, bytes.data(), size, slots, out);
    ProbeCall("GetFileInfoText1 memory", plugin.GetFileInfoText1, bytes.data(), size, 0, out);
    ProbeCall("GetFileInfoText2 memory", plugin.GetFileInfoText2, bytes.data(), size, 0, out);
}

}  // namespace

std::size_t Probe(PluginLibrary& plugin, const PluginDescription& description, const std::vector<std::string>& files,
                  std::FILE* out) {
    std::fprintf(out, "plugin %s\n", description.file.c_str());
    std::uint32_t leading = std::uint32_t(plugin.IsSupported(nullptr, 0));
    std::size_t slots = description.columns.size();
    std::size_t failedSteps = 0;
    for (const std::string& path : files)
        if (!RunFileStep(description.file, "probe", path, [&] { ProbeFile(plugin, slots, leading, path, out); }))
            ++failedSteps;
    return failedSteps;
}

int RunProbe(const PluginSet& plugins, const std::vector<std::string>& files, std::FILE* out) {
    // A byte-exact record must be complete: a plug-in file that did not load stops it.
    if (plugins.failed != 0) return kExitPluginNotLoaded;
    std::size_t failedSteps = 0;
    for (const LoadedPlugin& plugin : plugins.loaded) failedSteps += Probe(*plugin.library, plugin.description, files, out);
    return failedSteps != 0 ? kExitStepFailed : 0;
}

}  // namespace pellan::host
