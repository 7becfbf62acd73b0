// The functions the host calls, written once for all eight plug-ins. Each passes its
// arguments on with this library's descriptor and state, inside the barrier of
// call_barrier.h; the entry point only remembers the module, and the first call that needs the
// settings or the version table loads them (LoadedState).
#include <cstdint>

#include "contract/host_contract.h"
#include "frame/call_barrier.h"
#include "dialogs/dialog_calls.h"
#include "frame/plugin_calls.h"
#include "frame/plugin_state.h"

#ifdef _WIN32
#include <windows.h>
#define PELLAN_EXPORT extern "C" PELLAN_HOST_CALL
#else
#define PELLAN_EXPORT extern "C" __attribute__((visibility("default"))) PELLAN_HOST_CALL
#endif

using namespace pellan;

PELLAN_EXPORT std::int32_t GetPluginRevision() { return ThisPlugin().revision; }

PELLAN_EXPORT std::int32_t GetPluginInfo(std::int32_t index, char* buffer, std::uint32_t size) {
    return CallOrAnswer(0, [&] { return PluginInfo(ThisPlugin(), index, buffer, size); });
}

PELLAN_EXPORT std::int32_t GetColumnInfo(char** out) {
    return CallWithHostBuffer(out, [&](char** buffer) { return ColumnTable(ThisPlugin(), buffer); });
}

PELLAN_EXPORT std::int32_t IsSupported(const void* source, std::uint32_t size) {
    return CallOrAnswer(0, [&] { return Supports(ThisPlugin(), LoadedState(ThisPlugin()), source, size); });
}

namespace {
std::int32_t FileInfo(DataKind kind, const void* source, std::uint32_t size, char** out) {
    return CallWithHostBuffer(
        out, [&](char** buffer) { return FileData(ThisPlugin(), LoadedState(ThisPlugin()), kind, source, size, buffer); });
}
}  // namespace

PELLAN_EXPORT std::int32_t GetFileInfoList(const void* source, std::uint32_t size, char** out) {
    return FileInfo(DataKind::Row, source, size, out);
}

PELLAN_EXPORT std::int32_t GetFileInfoText1(const void* source, std::uint32_t size, char** out) {
    return FileInfo(DataKind::Details, source, size, out);
}

// Exported by the six USER-block plug-ins only (see the .def files and version scripts).
PELLAN_EXPORT std::int32_t GetFileInfoText2(const void* source, std::uint32_t size, char** out) {
    return FileInfo(DataKind::Comment, source, size, out);
}

// Modal on the calling thread. On Linux the terminal shows them when there is one to ask;
// otherwise both give DialogBoxParamA's failure value.
PELLAN_EXPORT std::int32_t EditDialog(void* owner, const char* path) {
    return CallOrAnswer(EditorCannotOpen(ThisPlugin()), [&] { return OpenEditDialog(ThisPlugin(), LoadedState(ThisPlugin()), owner, path); });
}
PELLAN_EXPORT std::int32_t ConfigDialog(void* owner) {
    return CallOrAnswer(kDialogFailed, [&] { return OpenConfigDialog(ThisPlugin(), LoadedState(ThisPlugin()), owner); });
}

// Each export has exactly the type the host calls it through: a different signature or calling
// convention does not compile.
[[maybe_unused]] constexpr GetPluginRevisionFn kRevisionExport = &GetPluginRevision;
[[maybe_unused]] constexpr GetPluginInfoFn kInfoExport = &GetPluginInfo;
[[maybe_unused]] constexpr GetColumnInfoFn kColumnExport = &GetColumnInfo;
[[maybe_unused]] constexpr IsSupportedFn kSupportExport = &IsSupported;
[[maybe_unused]] constexpr GetFileInfoListFn kRowExport = &GetFileInfoList;
[[maybe_unused]] constexpr GetFileInfoText1Fn kText1Export = &GetFileInfoText1;
[[maybe_unused]] constexpr GetFileInfoText2Fn kText2Export = &GetFileInfoText2;
[[maybe_unused]] constexpr EditDialogFn kEditExport = &EditDialog;
[[maybe_unused]] constexpr ConfigDialogFn kConfigExport = &::ConfigDialog;

// The entry point runs under the loader's lock: it remembers the module and nothing else (no
// file read, no window or font object), so a load never fails and never waits.
#ifdef _WIN32
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) RememberModule(instance);
    return TRUE;
}
#else
namespace {
// Any address inside this shared object identifies it to dladdr.
__attribute__((constructor)) void OnLoad() { RememberModule(reinterpret_cast<void*>(&OnLoad)); }
}  // namespace
#endif
