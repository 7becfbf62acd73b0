// The USER-block family: the replay header decides, the rows and texts come from the USER
// blocks (its edit dialog, the comment editor, is opened in dialogs/dialog_calls.cpp).
#include "frame/family.h"
#include "frame/plugin_state.h"
#include "frame/user_block_worker.h"
#include "userblock/replay_header.h"

namespace pellan {

bool AcceptsName(const UserBlockTraits&, std::string_view fileName) { return HasReplayExtension(fileName); }

// The name is not looked at again: in path form AcceptsName has tested its extension before
// the open, which is all that CheckReplayHeader would test of it.
std::int32_t Identify(const UserBlockTraits& traits, ByteView head, std::string_view) {
    return CheckReplayHeader(head, {}, traits.format.magic) ? 1 : 0;
}

void OnEmptyFile(const UserBlockTraits&, const PluginState&, const std::string&) {}

std::int32_t Answer(const PluginDescriptor& plugin, const UserBlockTraits& traits, const PluginState& state,
                    DataKind kind, const ByteSource& bytes, const ReplaySource& source, char** out) {
    switch (kind) {
        case DataKind::Row: return FillUserBlockRow(plugin.columns, traits, state.settings, bytes, source.fileName, out);
        case DataKind::Details: return GetUserBlockText(traits, BlockType::Summary, bytes, out);
        case DataKind::Comment: return GetUserBlockText(traits, BlockType::Comment, bytes, out);
    }
    return kNotSupported;
}

void LoadFamilyFiles(const UserBlockTraits&, PluginState&) {}

}  // namespace pellan
