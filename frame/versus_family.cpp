// The versus family (Skarn, sundrel). Until a game's record exists its descriptor has no record
// test, so no file is accepted and the data exports answer 1; there is no record editor yet.
#include "contract/host_contract.h"
#include "frame/family.h"
#include "frame/plugin_descriptor.h"

namespace pellan {

namespace {

std::int32_t IdentifyRecord(const PluginDescriptor& plugin, ByteView head, std::string_view fileName) {
    return plugin.versus && plugin.versus->identify ? plugin.versus->identify(head, fileName) : 0;
}

std::int32_t NoRecordRow(const PluginDescriptor&, const PluginSettings&, ByteView, std::string_view, char**) {
    return kNotSupported;
}

std::int32_t NoRecordText(const PluginDescriptor&, ByteView, char**) { return kNotSupported; }

std::int32_t NoRecordEditor(const PluginDescriptor&, const PluginState&, void*, const char*) { return kDialogFailed; }

}  // namespace

const FamilyOperations kVersusFamily{
    .identify = IdentifyRecord,
    .row = NoRecordRow,
    .text1 = NoRecordText,
    .text2 = NoRecordText,  // not exported by the versus plug-ins
    .editDialog = NoRecordEditor,
    .makesEditorFont = false,
};

}  // namespace pellan
