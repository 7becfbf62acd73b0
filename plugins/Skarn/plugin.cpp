// Skarn: Vortalis replays (".rep", binary match record).
#include "frame/dialogs/vortalis_editor.h"
#include "frame/plugin_descriptor.h"
#include "frame/versus_readers.h"
#include "plugins/Skarn/resource.h"
#include "plugins/Skarn/vortalis_names.h"

namespace pellan {
namespace {

constexpr ColumnSpec kColumns[] = {
    kFileNameColumn, kLastWriteColumn, {"1Pキャラ"}, {"1Pカラー"}, {"2Pキャラ"}, {"2Pカラー"}, {"対戦ステージ"},
    {"バージョン"}, kFileSizeColumn, kDirectoryColumn,
};

constexpr SettingSpec kSettings[] = {{SettingKey::ZeroDelete, 0, 0, 0}};

constexpr VortalisEditorSetup kEditor{VortalisNameTables, IDC_SKARN_P1_COLOUR, IDC_SKARN_P2_COLOUR, IDC_SKARN_STAGE};

constexpr VersusTraits kVersus{
    .identify = TestVortalisRecord<VortalisNameTables>,
    .row = VortalisRow<VortalisNameTables>,
    .details = VortalisDetails<VortalisNameTables>,
    .versionFile = "SkarnVersion.txt",
    .deletesZeroByteReplays = true,
    .vortalisEditor = &kEditor,
};

// The configuration dialog's controls (template 101).
constexpr SettingChoice kChoices[] = {
    {SettingKey::ZeroDelete, {IDC_SKARN_ZERO_DELETE}},
};

constexpr PluginDescriptor kPlugin{
    .revision = 1,
    .info = {"TOLVEN Plug-in For Vortalis Ver1.00", "Skarn", "*.rep", "Skarn リプレイファイル(*rep)"},
    .columns = kColumns,
    .identifyBytes = 12,
    .usesHostDirectory = false,
    .settings = {.section = "Skarn.tvp", .keys = kSettings},
    .family = &kVersusFamily,
    .userBlock = nullptr,
    .versus = &kVersus,
    .dialogs = {.configTemplate = IDD_SKARN_SETTINGS, .choices = kChoices, .editTemplate = IDD_SKARN_EDIT},
};

}  // namespace

const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
