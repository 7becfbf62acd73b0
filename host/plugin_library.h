#pragma once
// Loads a plug-in file the way TOLVEN does (LoadLibraryA or dlopen, then each export by its
// plain name) and calls it. Used by tvphost and by the export tests.
#include <cstdint>
#include <memory>
#include <string>

#include "contract/host_contract.h"

namespace pellan::host {

// The function types of the host contract, under the names the host code has always used.
using pellan::ConfigDialogFn;
using pellan::EditDialogFn;
using pellan::GetColumnInfoFn;
using pellan::GetFileInfoFn;
using pellan::GetPluginInfoFn;
using pellan::GetPluginRevisionFn;
using pellan::IsSupportedFn;

// A buffer a plug-in handed over; freed the way the host frees it (LocalFree or free).
struct HostBufferFree {
    void operator()(char* buffer) const;
};
using HostBuffer = std::unique_ptr<char, HostBufferFree>;

class PluginLibrary {
public:
    // Loads the file; check Loaded() and Error().
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    const std::string& Error() const { return error_; }
    // The raw address of an export, or null when the library does not export that name.
    void* Find(const char* name) const;

    // Null when the export is missing.
    GetPluginRevisionFn GetPluginRevision;
    GetPluginInfoFn GetPluginInfo;
    GetColumnInfoFn GetColumnInfo;
    IsSupportedFn IsSupported;
    GetFileInfoListFn GetFileInfoList;
    GetFileInfoText1Fn GetFileInfoText1;
    GetFileInfoText2Fn GetFileInfoText2;
    EditDialogFn EditDialog;
    ConfigDialogFn ConfigDialog;

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace pellan::host
