// The versus family (Skarn, sundrel): the game's record test decides from the leading bytes,
// the row and the details text come from the record at the start of the file, and the version
// column comes from the table beside the plug-in by the file's date stamp (path form only).
// EditDialog opens the game's record editor through dialogs/dialog_calls.cpp.
#include <optional>

#include "contract/host_contract.h"
#include "frame/family.h"
#include "frame/info_row.h"
#include "frame/plugin_state.h"
#include "frame/versus_files.h"
#include "platform/host_buffer.h"
#include "util/bounded_text.h"

namespace pellan {

namespace {

// The version name is looked up only for a replay named by path: the host's bytes have no file
// time.
std::optional<std::string_view> VersionOf(const PluginState& state, const ReplaySource& source) {
    if (source.fileName.empty() || source.file == nullptr) return std::nullopt;
    return LookupVersion(state.versions, FileDateStamp(*source.file));
}

// The record is decoded before the host's buffer is allocated: a read that failed (the file was
// cut short since it was opened) is answered 2, with no buffer.
std::int32_t FillRecordRow(std::span<const ColumnEntry> columns, const VersusTraits& traits,
                           const VersusShowContext& context, const ByteSource& bytes, char** out) {
    const RecordValues values = traits.row(bytes, context);
    if (bytes.Failed()) return kCannotRead;
    char* buffer = platform::AllocateHostBuffer(columns.size() * kSlotSize);
    *out = buffer;
    if (buffer == nullptr) return kNoMemory;
    InfoRow row(buffer, columns.size());
    FillRow(row, columns, values, {});
    return kDone;
}

std::int32_t WriteRecordDetails(const VersusTraits& traits, const VersusShowContext& context, const ByteSource& bytes,
                                char** out) {
    std::string text = traits.details(bytes, context);
    if (bytes.Failed()) return kCannotRead;
    char* buffer = platform::AllocateHostBuffer(kDetailsBufferSize);
    *out = buffer;
    if (buffer == nullptr) return kNoMemory;
    CopyOrAppend(buffer, kDetailsBufferSize, text);
    return kDone;
}

}  // namespace

bool AcceptsName(const VersusTraits&, std::string_view fileName) { return HasVersusReplayExtension(fileName); }

std::int32_t Identify(const VersusTraits& traits, ByteView head, std::string_view fileName) {
    return traits.identify(head, fileName);
}

void OnEmptyFile(const VersusTraits& traits, const PluginState& state, const std::string& path) {
    if (traits.deletesZeroByteReplays && state.settings[SettingKey::ZeroDelete]) DeleteZeroByteReplay(path);
}

std::int32_t Answer(const PluginDescriptor& plugin, const VersusTraits& traits, const PluginState& state,
                    DataKind kind, const ByteSource& bytes, const ReplaySource& source, char** out) {
    if (kind == DataKind::Comment) return kNotSupported;  // the versus plug-ins export no GetFileInfoText2
    const VersusShowContext context{state.settings, source.fileName, VersionOf(state, source)};
    return kind == DataKind::Row ? FillRecordRow(plugin.columns, traits, context, bytes, out)
                                 : WriteRecordDetails(traits, context, bytes, out);
}

void LoadFamilyFiles(const VersusTraits& traits, PluginState& state) {
    state.versions = LoadVersionTable(state.module, traits.versionFile);
}

}  // namespace pellan
