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

void DeleteWhenEmpty(const PluginDescriptor& plugin, const PluginState& state, const std::string& path) {
    if (plugin.versus->deletesZeroByteReplays && state.settings.ZeroDelete) DeleteZeroByteReplay(path);
}

// The version name is looked up only for a replay named by path: the host's bytes have no file
// time.
std::optional<std::string_view> VersionOf(const PluginState& state, const ReplaySource& source) {
    if (source.fileName.empty() || source.file == nullptr) return std::nullopt;
    return LookupVersion(state.versions, FileDateStamp(std::string(source.fileName), *source.file));
}

// The record is decoded before the host's buffer is allocated: a read that failed (the file was
// cut short since it was opened) is answered 2, with no buffer.
std::int32_t FillRecordRow(const PluginDescriptor& plugin, const PluginState& state, const ByteSource& bytes,
                           const ReplaySource& source, char** out) {
    VersusShowContext context{state.settings, source.fileName, VersionOf(state, source)};
    SlotValues values = plugin.versus->row ? plugin.versus->row(bytes, context) : SlotValues();
    if (bytes.Failed()) return kCannotRead;
    char* buffer = platform::AllocateHostBuffer(plugin.columns.size() * kSlotSize);
    *out = buffer;
    if (buffer == nullptr) return kNoMemory;
    InfoRow row(buffer, plugin.columns.size());
    for (const auto& [slot, value] : values) row.Set(slot, value);
    return kDone;
}

std::int32_t WriteRecordDetails(const PluginDescriptor& plugin, const PluginState& state, const ByteSource& bytes,
                                const ReplaySource& source, char** out) {
    VersusShowContext context{state.settings, source.fileName, VersionOf(state, source)};
    std::string text = plugin.versus->details ? plugin.versus->details(bytes, context) : std::string();
    if (bytes.Failed()) return kCannotRead;
    char* buffer = platform::AllocateHostBuffer(kDetailsBufferSize);
    *out = buffer;
    if (buffer == nullptr) return kNoMemory;
    CopyOrAppend(buffer, kDetailsBufferSize, text);
    return kDone;
}

// The versus plug-ins export no GetFileInfoText2.
std::int32_t NoSecondText(const PluginDescriptor&, const PluginState&, const ByteSource&, const ReplaySource&, char**) {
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
    .emptyFile = DeleteWhenEmpty,
    .row = FillRecordRow,
    .text1 = WriteRecordDetails,
    .text2 = NoSecondText,
    .editDialog = EditRecord,
    .makesEditorFont = false,
    .readsVersionTable = true,
    .acceptsName = HasVersusReplayExtension,
};

}  // namespace pellan
