// mossel: Noctevar replays (".rpy", USER blocks, old generation).
#include "dialogs/comment_editor.h"
#include "frame/plugin_descriptor.h"
#include "plugins/mossel/columns.h"
#include "plugins/mossel/resource.h"
#include "userblock/noctevar_summary.h"
#include "plugins/mossel/characters.h"

namespace pellan {
namespace {

// "label TAB value" lines, the character shown through the game's table as NameBlt chooses.
RecordValues ReadSummary(const SummaryLines& summary, const PluginSettings& settings) {
    // The row is filled fresh on each call from the summary lines.
    FieldValues<NoctevarField> row;
    // NameBlt 0, 1 or 2 is the alphabet, full-name or as-written control, and it picks which of
    // the three name forms in kNoctevarCharacters is shown.
    FillNoctevarSummary(summary, kNoctevarCharacters, settings[SettingKey::NameBlt], row);
    return row.Values();
}


// Both settings have three choices, one for each of the three controls that kChoices lists for its
// key.
constexpr SettingEntry kSettings[] = {{SettingKey::NameBlt, 0, 0, 2}, {SettingKey::CommentBlt, 0, 0, 2}};

// Old generation with a NUL alone ending both blocks; numbered replays are matched by the prefix
// mossel_ and a suffix, up to 15.
constexpr UserBlockTraits kUserBlock{
    .generation = Generation::Old,
    .format = {.magic = "MSSL", .summaryTail = BlockTail::NulOnly, .commentTail = BlockTail::NulOnly},
    .number = {.match = ReplayNumberRule::Match::PrefixAndSuffix,
               .numbered = "mossel_", .highest = 15, .user = ""},
    .readSummary = ReadSummary,
};

// The configuration dialog's controls (template 101); the comment editor is template 102.
constexpr SettingChoice kChoices[] = {
    {SettingKey::NameBlt, {IDC_MOSSEL_NAME_ALPHABET, IDC_MOSSEL_NAME_FULL, IDC_MOSSEL_NAME_AS_REPLAY}},
    {SettingKey::CommentBlt, {IDC_MOSSEL_COMMENT_ALL, IDC_MOSSEL_COMMENT_FIRST_LINE, IDC_MOSSEL_COMMENT_SLASHES}},
};

// identifyBytes is kMagicSize, the length of a magic such as MSSL in kUserBlock's format.
constexpr PluginDescriptor kPlugin{
    .revision = 1,
    .info = {"TOLVEN Plug-in For Noctevar Ver1.00", "Noctevar", "mossel_*.rpy", "Noctevar リプレイファイル(mossel_*.rpy)"},
    .columns = mossel::kColumns,
    .identifyBytes = kMagicSize,
    .usesHostDirectory = false,
    .settings = {.section = "mossel.tvp", .keys = kSettings},
    .family = kUserBlock,
    .dialogs = {.configTemplate = IDD_MOSSEL_SETTINGS, .choices = kChoices, .editTemplate = kCommentEditorTemplate},
};

}  // namespace

// exports.cpp reaches this descriptor only through ThisPlugin.
const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
