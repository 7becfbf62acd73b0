// kolbrin: Ventorium replays (".rpy", USER blocks, new generation).
#include "dialogs/comment_editor.h"
#include "frame/plugin_descriptor.h"
#include "userblock/new_generation_summary.h"
#include "plugins/new_generation_layout.h"
#include "plugins/kolbrin/resource.h"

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
    .format = {.magic = "kbrn", .summaryTail = BlockTail::NulAndZero, .commentTail = BlockTail::NulAndZero},
    .number = {.match = ReplayNumberRule::Match::Pattern,
               .numbered = "kolbrin_??.rpy", .highest = 25, .user = "kolbrin_ud????.rpy"},
    .readSummary = ReadSummary,
};

// The configuration dialog's controls (template 103); the comment editor is template 102.
constexpr SettingChoice kChoices[] = {
    {SettingKey::CommentBlt, {IDC_KOLBRIN_COMMENT_ALL, IDC_KOLBRIN_COMMENT_FIRST_LINE, IDC_KOLBRIN_COMMENT_SLASHES}},
};

constexpr PluginDescriptor kPlugin{
    .revision = 2,
    .info = {"TOLVEN Plug-in For Ventorium Ver1.01", "Ventorium", "kolbrin_*.rpy", "Ventorium リプレイファイル(kolbrin_*.rpy)"},
    .columns = new_generation::kColumns,
    .identifyBytes = kMagicSize,
    .usesHostDirectory = true,
    .settings = {.section = "kolbrin.tvp", .keys = kSettings},
    .family = kUserBlock,
    .dialogs = {.configTemplate = IDD_KOLBRIN_SETTINGS, .choices = kChoices, .editTemplate = kCommentEditorTemplate},
};

}  // namespace

const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
