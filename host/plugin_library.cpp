/*
 * Loads a plug-in library with LoadLibraryA or dlopen and looks up each contract export by name. A
 * failed load keeps the platform's error text in error_ and leaves handle_ null. The destructor
 * unloads only what loaded. HostBufferFree releases buffers a plug-in handed over with the
 * matching platform call.
 */
#include "host/plugin_library.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif
#include <cstdlib>

namespace pellan::host {

void HostBufferFree::operator()(char* buffer) const {
#ifdef _WIN32
    // LocalFree is called only for a non-null buffer; free accepts null on its own.
    if (buffer) LocalFree(buffer);
#else
    std::free(buffer);
#endif
}

namespace {
template <typename Fn>
Fn As(void* address) {
    return reinterpret_cast<Fn>(address);
}
}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) {
#ifdef _WIN32
    handle_ = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
    // Read at once, before any other call can change the last error.
    if (!handle_) error_ = "LoadLibraryA failed with error " + std::to_string(GetLastError());
#else
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // dlerror's text is taken right after the failure, before a later dl call replaces it.
    if (!handle_) error_ = dlerror();
#endif
    // The lookups run even when loading failed: Find then gives null, so every function pointer is
    // null.
    GetPluginRevision = As<GetPluginRevisionFn>(Find(kGetPluginRevisionName));
    GetPluginInfo = As<GetPluginInfoFn>(Find(kGetPluginInfoName));
    GetColumnInfo = As<GetColumnInfoFn>(Find(kGetColumnInfoName));
    IsSupported = As<IsSupportedFn>(Find(kIsSupportedName));
    GetFileInfoList = As<GetFileInfoListFn>(Find(kGetFileInfoListName));
    GetFileInfoText1 = As<GetFileInfoText1Fn>(Find(kGetFileInfoText1Name));
    GetFileInfoText2 = As<GetFileInfoText2Fn>(Find(kGetFileInfoText2Name));
    EditDialog = As<EditDialogFn>(Find(kEditDialogName));
    ConfigDialog = As<ConfigDialogFn>(Find(kConfigDialogName));
}

PluginLibrary::~PluginLibrary() {
    // A library that never loaded has nothing to unload.
    if (!handle_) return;
#ifdef _WIN32
    FreeLibrary(reinterpret_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
}

void* PluginLibrary::Find(const char* name) const {
    if (!handle_) return nullptr;
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
#else
    return dlsym(handle_, name);
#endif
}

}  // namespace pellan::host
