// The versus family (Skarn, sundrel): the game's record test decides from the leading bytes,
// the row and the details text come from the record at the start of the file, and the version
// column comes from the table beside the plug-in by the file's date stamp (path form only).
// EditDialog opens the game's record editor.
#include <optional>

#include "contract/host_contract.h"
#include "frame/dialogs/mistgale_editor.h"
#include "frame/dialogs/vortalis_editor.h"
#include "frame/family.h"
#include "frame/info_row.h"
#include "frame/plugin_descriptor.h"
#include "frame/plugin_state.h"
#include "frame/versus_files.h"
#include "platform/platform.h"
#include "util/bounded_text.h"

namespace pellan {

namespace {

// The details text's buffer: the text, cut before a whole character, and zeros behind it.
constexpr std::size_t kDetailsBufferSize = 10240;

std::int32_t IdentifyRecord(const PluginDescriptor& plugin, ByteView head, std::string_view fileName) {
    return plugin.versus->identify ? plugin.versus->identify(head, fileName) : 0;
}

void DeleteWhenZeroByte(const PluginDescriptor& plugin, const PluginState& state, const std::string& path) {
    if (plugin.versus->deletesZeroByteReplays && state.settings.ZeroDelete) DeleteZeroByteReplay(path);
}

// The version name is looked up only for a replay named by path: the host's bytes have no file
// time.
std::optional<std::string_view> VersionOf(const PluginState& state, const ReplaySource& source) {
    if (source.fileName.empty() || source.file == nullptr) return std::nullopt;
    return LookupVersion(state.versions, FileDateStamp(std::string(source.fileName), *source.file));
}

std::int32_t FillRecordRow(const PluginDescriptor& plugin, const PluginState& state, ByteView image,
                       const ReplaySource& source, char** out) {
    char* buffer = platform::AllocateHostBuffer(plugin.columns.size() * kSlotSize);
    *out = buffer;
    if (buffer == nullptr) return kNoMemory;
    if (plugin.versus->row == nullptr) return kDone;
    InfoRow row(buffer, plugin.columns.size());
    VersusShowContext context{state.settings, source.fileName, VersionOf(state, source)};
    for (const auto& [slot, value] : plugin.versus->row(image, context)) row.Set(slot, value);
    return kDone;
}

std::int32_t WriteRecordDetails(const PluginDescriptor& plugin, const PluginState& state, ByteView image,
                           const ReplaySource& source, char** out) {
    char* buffer = platform::AllocateHostBuffer(kDetailsBufferSize);
    *out = buffer;
    if (buffer == nullptr) return kNoMemory;
    if (plugin.versus->details == nullptr) return kDone;
    VersusShowContext context{state.settings, source.fileName, VersionOf(state, source)};
    CopyOrAppend(buffer, kDetailsBufferSize, plugin.versus->details(image, context));
    return kDone;
}

// Only the record's bytes: the match data is never read. A game without its own reader reads
// the whole file.
bool ReadRecordImage(const PluginDescriptor& plugin, const platform::FileReader& file, Bytes& image) {
    if (plugin.versus->readImage) return plugin.versus->readImage(file, image);
    return file.AppendToEnd(0, image);
}

// The versus plug-ins export no GetFileInfoText2.
std::int32_t NoSecondText(const PluginDescriptor&, const PluginState&, ByteView, const ReplaySource&, char**) {
    return kNotSupported;
}

// The dialog's end code, or the platform's failure value when no dialog can be created.
std::int32_t EditRecord(const PluginDescriptor& plugin, const PluginState& state, void* owner, const char* path) {
    const VersusTraits* versus = plugin.versus;
    int templateId = plugin.dialogs.editTemplate;
    std::string file = path ? path : "";
    if (versus && versus->vortalisEditor && templateId != 0) {
        VortalisEditor editor(file, *versus->vortalisEditor);
        return platform::RunModalDialog(state.module, templateId, owner, editor);
    }
    if (versus && versus->mistgaleEditor && templateId != 0) {
        MistgaleEditor editor(file, *versus->mistgaleEditor);
        return platform::RunModalDialog(state.module, templateId, owner, editor);
    }
    return kDialogFailed;
}

}  // namespace

const FamilyOperations kVersusFamily{
    .identify = IdentifyRecord,
    .headUnreadable = DeleteWhenZeroByte,
    .row = FillRecordRow,
    .text1 = WriteRecordDetails,
    .text2 = NoSecondText,
    .editDialog = EditRecord,
    .makesEditorFont = false,
    .readsVersionTable = true,
    .acceptsName = HasVersusReplayExtension,
    .readImage = ReadRecordImage,
};

}  // namespace pellan
