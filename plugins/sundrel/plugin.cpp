// sundrel: Mistgale replays (".rep", binary match record in two formats).
#include "dialogs/mistgale_editor.h"
#include "frame/plugin_descriptor.h"
#include "dialogs/modal_dialog.h"
#include "mistgale/mistgale_record.h"
#include "mistgale/mistgale_show.h"
#include "mistgale/mistgale_names.h"
#include "plugins/sundrel/columns.h"
#include "plugins/sundrel/resource.h"

namespace pellan {
namespace {

// NameBlt has two choices here, 0 and 1, matching the alphabet and Japanese controls in kChoices;
// ShowContext reads it.
constexpr SettingEntry kSettings[] = {{SettingKey::NameBlt, 0, 0, 1}};

// Gives the editor the name tables, the player-name control, the ten stage controls in order 1 to
// 10, and the convert control of IDD_SUNDREL_EDIT.
constexpr MistgaleEditorSetup kEditor{
    MistgaleNames,
    IDC_SUNDREL_PLAYER_NAME,
    {IDC_SUNDREL_STAGE_1, IDC_SUNDREL_STAGE_2, IDC_SUNDREL_STAGE_3, IDC_SUNDREL_STAGE_4, IDC_SUNDREL_STAGE_5,
     IDC_SUNDREL_STAGE_6, IDC_SUNDREL_STAGE_7, IDC_SUNDREL_STAGE_8, IDC_SUNDREL_STAGE_9, IDC_SUNDREL_STAGE_10},
    IDC_SUNDREL_CONVERT,
};

// The Mistgale header in either format: IsSupported answers the format, 2 or 3.
int Identify(LeadingBytes<kMistgaleTestBytes> head, std::string_view fileName) {
    // Unlike Skarn's check, this one takes no name tables, only the leading kMistgaleTestBytes and
    // the file name.
    return CheckMistgaleReplay(head, fileName);
}

// NameBlt 1 names the characters in Japanese, anything else romanized.
MistgaleShowContext ShowContext(const VersusShowContext& context) {
    // Only the value 1 selects Japanese, so 0 or any other stored value, such as 2, falls back to
    // romanized.
    MistgaleNameForm form = context.settings[SettingKey::NameBlt] == 1 ? MistgaleNameForm::Japanese : MistgaleNameForm::Romanized;
    // A missing version becomes an empty string_view, so the show code receives a view in every
    // case.
    return {MistgaleNames(), form, context.fileName, context.version.value_or(std::string_view())};
}

RecordValues Row(const ByteSource& bytes, const VersusShowContext& context) {
    std::optional<MistgaleReplay> replay = DecodeMistgaleReplay(bytes);
    // A replay that fails to decode yields a default RecordValues, and ShowContext is built only
    // for one that decodes.
    return replay ? MistgaleRowValues(*replay, ShowContext(context)).Values() : RecordValues();
}

std::string Details(const ByteSource& bytes, const VersusShowContext& context) {
    std::optional<MistgaleReplay> replay = DecodeMistgaleReplay(bytes);
    // An undecodable replay gives an empty details text.
    return replay ? MistgaleDetailsText(*replay, ShowContext(context)) : std::string();
}

std::int32_t Edit(platform::ModuleHandle module, int templateId, void* owner, const std::string& path) {
    // The editor lives only for the modal call, and RunModalDialog's result is returned unchanged.
    MistgaleEditor editor(path, kEditor);
    return dialogs::RunModalDialog(module, templateId, owner, editor);
}

// Zero-byte replays are not deleted here, and there is no ZeroDelete setting, unlike Skarn.
constexpr VersusTraits kVersus{
    .identify = TestLeadingBytes<kMistgaleTestBytes, Identify>,
    .row = Row,
    .details = Details,
    .edit = Edit,
    .versionFile = "sundrelVersion.txt",
    .deletesZeroByteReplays = false,
};

// The configuration dialog's controls (template 101).
constexpr SettingChoice kChoices[] = {
    {SettingKey::NameBlt, {IDC_SUNDREL_NAME_ALPHABET, IDC_SUNDREL_NAME_JAPANESE}},
};

// identifyBytes has to stay equal to kMistgaleTestBytes, the prefix Identify is given through
// TestLeadingBytes.
constexpr PluginDescriptor kPlugin{
    .revision = 1,
    .info = {"TOLVEN Plug-in For Mistgale Ver1.00", "Mistgale", "*.rep", "Mistgale リプレイファイル(*rep)"},
    .columns = sundrel::kColumns,
    .identifyBytes = kMistgaleTestBytes,
    .usesHostDirectory = false,
    .settings = {.section = "sundrel.tvp", .keys = kSettings},
    .family = kVersus,
    .dialogs = {.configTemplate = IDD_SUNDREL_SETTINGS, .choices = kChoices, .editTemplate = IDD_SUNDREL_EDIT},
};

}  // namespace

// exports.cpp reaches this descriptor only through ThisPlugin.
const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
