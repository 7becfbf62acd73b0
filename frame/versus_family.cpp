// The versus family (Skarn, sundrel). Until a game's record exists its descriptor has no record
// test, so no file is accepted and the data exports answer 1. EditDialog opens the game's
// record editor.
#include "contract/host_contract.h"
#include "frame/dialogs/mistgale_editor.h"
#include "frame/dialogs/vortalis_editor.h"
#include "frame/family.h"
#include "frame/plugin_descriptor.h"
#include "frame/plugin_state.h"

namespace pellan {

namespace {

std::int32_t IdentifyRecord(const PluginDescriptor& plugin, ByteView head, std::string_view fileName) {
    return plugin.versus && plugin.versus->identify ? plugin.versus->identify(head, fileName) : 0;
}

std::int32_t NoRecordRow(const PluginDescriptor&, const PluginSettings&, ByteView, std::string_view, char**) {
    return kNotSupported;
}

std::int32_t NoRecordText(const PluginDescriptor&, ByteView, char**) { return kNotSupported; }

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
    .row = NoRecordRow,
    .text1 = NoRecordText,
    .text2 = NoRecordText,  // not exported by the versus plug-ins
    .editDialog = EditRecord,
    .makesEditorFont = false,
};

}  // namespace pellan
