// varesk: Grottamar replays (".rpy", USER blocks, new generation).
#include "dialogs/comment_editor.h"
#include "frame/plugin_descriptor.h"
#include "userblock/new_generation_summary.h"
#include "plugins/new_generation_layout.h"
#include "plugins/varesk/resource.h"

namespace pellan {
namespace {

// The summary's "Key value" lines, each into the field of its key.
RecordValues ReadSummary(const SummaryLines& summary, const PluginSettings&) {
    FieldValues<NewGenerationField> row;
    FillSummaryRow(summary, new_generation::kSummaryKeys, row);
    return row.Values();
}


constexpr SettingEntry kSettings[] = {{SettingKey::CommentBlt, 0, 0, 2}};

constexpr UserBlockTraits kUserBlock{
    .generation = Generation::New,
    .format = {.magic = "vrsk", .summaryTail = BlockTail::NulAndZero, .commentTail = BlockTail::NulAndZero},
    .number = {.match = ReplayNumberRule::Match::Pattern,
               .numbered = "varesk_??.rpy", .highest = 25, .user = "varesk_ud????.rpy"},
    .readSummary = ReadSummary,
};

// The configuration dialog's controls (template 103); the comment editor is template 102.
constexpr SettingChoice kChoices[] = {
    {SettingKey::CommentBlt, {IDC_VARESK_COMMENT_ALL, IDC_VARESK_COMMENT_FIRST_LINE, IDC_VARESK_COMMENT_SLASHES}},
};

constexpr PluginDescriptor kPlugin{
    .revision = 2,
    .info = {"TOLVEN Plug-in For Grottamar Ver1.00", "Grottamar", "varesk_*.rpy", "Grottamar リプレイファイル(varesk_*.rpy)"},
    .columns = new_generation::kColumns,
    .identifyBytes = kMagicSize,
    .usesHostDirectory = true,
    .settings = {.section = "varesk.tvp", .keys = kSettings},
    .family = kUserBlock,
    .dialogs = {.configTemplate = IDD_VARESK_SETTINGS, .choices = kChoices, .editTemplate = kCommentEditorTemplate},
};

}  // namespace

const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
