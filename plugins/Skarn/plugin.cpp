// Skarn: Vortalis replays (".rep", binary match record).
#include "dialogs/vortalis_editor.h"
#include "frame/plugin_descriptor.h"
#include "dialogs/modal_dialog.h"
#include "vortalis/vortalis_record.h"
#include "plugins/Skarn/columns.h"
#include "plugins/Skarn/resource.h"
#include "vortalis/vortalis_names.h"

namespace pellan {
namespace {

// ZeroDelete is the only setting this plug-in keeps; it is stored under Skarn.tvp and chosen by
// the one control in kChoices.
constexpr SettingEntry kSettings[] = {{SettingKey::ZeroDelete, 0, 0, 0}};

// Binds the replay editor to the name tables and to the three controls of IDD_SKARN_EDIT it fills:
// each player's colour and the stage.
constexpr VortalisEditorSetup kEditor{VortalisNameTables, IDC_SKARN_P1_COLOUR, IDC_SKARN_P2_COLOUR, IDC_SKARN_STAGE};

// The 12-byte record: IsSupported answers 1 for a replay.
int Identify(LeadingBytes<kVortalisHeaderSize> head, std::string_view fileName) {
    // The answer is CheckVortalisReplay's for the first kVortalisHeaderSize bytes and the file
    // name, tested against the name tables.
    return CheckVortalisReplay(head, fileName, VortalisNameTables());
}

RecordValues Row(const ByteSource& bytes, const VersusShowContext& context) {
    FieldValues<VortalisField> row;
    // A record that fails to decode leaves row as constructed, so its unfilled values are still
    // returned.
    if (std::optional<VortalisHeader> header = DecodeVortalisRecord(bytes))
        FillVortalisRow(*header, VortalisNameTables(), context.version, row);
    return row.Values();
}

std::string Details(const ByteSource& bytes, const VersusShowContext& context) {
    std::optional<VortalisHeader> header = DecodeVortalisRecord(bytes);
    // An undecodable record gives an empty details text.
    return header ? VortalisDetailsText(*header, VortalisNameTables(), context.version) : std::string();
}

std::int32_t Edit(platform::ModuleHandle module, int templateId, void* owner, const std::string& path) {
    // The editor lives only for the modal call, and RunModalDialog's result is returned unchanged.
    VortalisEditor editor(path, kEditor);
    return dialogs::RunModalDialog(module, templateId, owner, editor);
}

// identify receives the header-sized prefix through TestLeadingBytes, which matches identifyBytes
// in kPlugin.
constexpr VersusTraits kVersus{
    .identify = TestLeadingBytes<kVortalisHeaderSize, Identify>,
    .row = Row,
    .details = Details,
    .edit = Edit,
    .versionFile = "SkarnVersion.txt",
    .deletesZeroByteReplays = true,
};

// The configuration dialog's controls (template 101).
constexpr SettingChoice kChoices[] = {
    {SettingKey::ZeroDelete, {IDC_SKARN_ZERO_DELETE}},
};

// identifyBytes has to stay equal to the size Identify tests, kVortalisHeaderSize.
constexpr PluginDescriptor kPlugin{
    .revision = 1,
    .info = {"TOLVEN Plug-in For Vortalis Ver1.00", "Skarn", "*.rep", "Skarn リプレイファイル(*rep)"},
    .columns = skarn::kColumns,
    .identifyBytes = kVortalisHeaderSize,
    .usesHostDirectory = false,
    .settings = {.section = "Skarn.tvp", .keys = kSettings},
    .family = kVersus,
    .dialogs = {.configTemplate = IDD_SKARN_SETTINGS, .choices = kChoices, .editTemplate = IDD_SKARN_EDIT},
};

}  // namespace

// exports.cpp reaches this descriptor only through ThisPlugin.
const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
