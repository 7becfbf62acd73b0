// Skarn: Vortalis replays (".rep", binary match record).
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

constexpr VersusTraits kVersus{
    .identify = TestVortalisRecord<VortalisNameTables>,
    .row = VortalisRow<VortalisNameTables>,
    .details = VortalisDetails<VortalisNameTables>,
    .versionFile = "SkarnVersion.txt",
    .deletesZeroByteReplays = true,
};

// The configuration dialog's controls (template 101); the record editor (102) comes with the record.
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
    .dialogs = {.configTemplate = IDD_SKARN_SETTINGS, .choices = kChoices, .editTemplate = 0},
};

}  // namespace

const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
