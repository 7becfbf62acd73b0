// sundrel: Mistgale replays (".rep", binary match record in two formats).
#include "frame/dialogs/mistgale_editor.h"
#include "frame/plugin_descriptor.h"
#include "frame/versus_readers.h"
#include "plugins/sundrel/mistgale_names.h"
#include "plugins/sundrel/resource.h"

namespace pellan {
namespace {

constexpr ColumnSpec kColumns[] = {
    kFileNameColumn, kLastWriteColumn, {"No."}, {"プレイヤー名"}, {"プレイ時刻"}, {"難易度"}, {"1P"},
    {"1Pスペルカード壱符"}, {"1Pスペルカード弐符"}, {"2P"}, {"2Pスペルカード壱符"}, {"2Pスペルカード弐符"},
    {"対戦ステージ"}, {"バージョン"}, {"リプレイ仕様"}, kFileSizeColumn, kDirectoryColumn,
};

constexpr SettingSpec kSettings[] = {{SettingKey::NameBlt, 0, 0, 1}};

constexpr MistgaleEditorSetup kEditor{
    MistgaleNames,
    IDC_SUNDREL_PLAYER_NAME,
    {IDC_SUNDREL_STAGE_1, IDC_SUNDREL_STAGE_2, IDC_SUNDREL_STAGE_3, IDC_SUNDREL_STAGE_4, IDC_SUNDREL_STAGE_5,
     IDC_SUNDREL_STAGE_6, IDC_SUNDREL_STAGE_7, IDC_SUNDREL_STAGE_8, IDC_SUNDREL_STAGE_9, IDC_SUNDREL_STAGE_10},
    IDC_SUNDREL_CONVERT,
};

constexpr VersusTraits kVersus{
    .identify = TestMistgaleRecord,
    .row = MistgaleRow<MistgaleNames>,
    .details = MistgaleDetails<MistgaleNames>,
    .versionFile = "sundrelVersion.txt",
    .deletesZeroByteReplays = false,
    .mistgaleEditor = &kEditor,
};

// The configuration dialog's controls (template 101).
constexpr SettingChoice kChoices[] = {
    {SettingKey::NameBlt, {IDC_SUNDREL_NAME_ALPHABET, IDC_SUNDREL_NAME_JAPANESE}},
};

constexpr PluginDescriptor kPlugin{
    .revision = 1,
    .info = {"TOLVEN Plug-in For Mistgale Ver1.00", "Mistgale", "*.rep", "Mistgale リプレイファイル(*rep)"},
    .columns = kColumns,
    .identifyBytes = 60,
    .usesHostDirectory = false,
    .settings = {.section = "sundrel.tvp", .keys = kSettings},
    .family = &kVersusFamily,
    .userBlock = nullptr,
    .versus = &kVersus,
    .dialogs = {.configTemplate = IDD_SUNDREL_SETTINGS, .choices = kChoices, .editTemplate = IDD_SUNDREL_EDIT},
};

}  // namespace

const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
