// The USER-block family: the replay header decides, the rows and texts come from the USER
// blocks, and the edit dialog is the comment editor.
#include "frame/dialogs/comment_editor.h"
#include "frame/family.h"
#include "frame/plugin_state.h"
#include "frame/user_block_worker.h"
#include "userblock/replay_header.h"

namespace pellan {

namespace {

std::int32_t IdentifyReplay(const PluginDescriptor& plugin, ByteView head, std::string_view fileName) {
    return CheckReplayHeader(head, fileName, plugin.userBlock->format.magic) ? 1 : 0;
}

std::int32_t SummaryRow(const PluginDescriptor& plugin, const PluginState& state, const ByteSource& bytes,
                        const ReplaySource& source, char** out) {
    return FillUserBlockRow(plugin, state.settings, bytes, source.fileName, out);
}

std::int32_t SummaryText(const PluginDescriptor& plugin, const PluginState&, const ByteSource& bytes,
                         const ReplaySource&, char** out) {
    return GetSummaryText(plugin, 1, bytes, out);
}

std::int32_t CommentText(const PluginDescriptor& plugin, const PluginState&, const ByteSource& bytes,
                         const ReplaySource&, char** out) {
    return GetSummaryText(plugin, 2, bytes, out);
}

std::int32_t EditComment(const PluginDescriptor& plugin, const PluginState& state, void* owner, const char* path) {
    if (plugin.dialogs.editTemplate == 0) return kDialogFailed;
    CommentEditor editor(path ? path : "", plugin.userBlock->format, state.editorFont);
    return platform::RunModalDialog(state.module, plugin.dialogs.editTemplate, owner, editor);
}

}  // namespace

const FamilyOperations kUserBlockFamily{
    .identify = IdentifyReplay,
    .emptyFile = nullptr,
    .row = SummaryRow,
    .text1 = SummaryText,
    .text2 = CommentText,
    .editDialog = EditComment,
    .makesEditorFont = true,
    .readsVersionTable = false,
    .acceptsName = HasReplayExtension,
};

}  // namespace pellan
