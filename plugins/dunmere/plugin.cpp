// dunmere: Tavernel replays (".rpy", USER blocks, new generation; no character or rank column).
#include "dialogs/comment_editor.h"
#include "frame/plugin_descriptor.h"
#include "userblock/new_generation_summary.h"
#include "plugins/dunmere/columns.h"
#include "plugins/dunmere/resource.h"

namespace pellan {
namespace {

constexpr SettingEntry kSettings[] = {{SettingKey::CommentBlt, 0, 0, 2}};

// The summary's "Key value" lines, each into the field of its key.
RecordValues ReadSummary(const SummaryLines& summary, const PluginSettings&) {
    FieldValues<NewGenerationField> row;
    FillSummaryRow(summary, dunmere::kSummaryKeys, row);
    return row.Values();
}

constexpr UserBlockTraits kUserBlock{
    .generation = Generation::New,
    .format = {.magic = "dnmr", .summaryTail = BlockTail::NulAndZero, .commentTail = BlockTail::NulAndZero},
    .number = {.match = ReplayNumberRule::Match::Pattern,
               .numbered = "dunmere_??.rpy", .highest = 25, .user = "dunmere_ud????.rpy"},
    .readSummary = ReadSummary,
};

// The configuration dialog's controls (template 103); the comment editor is template 102.
constexpr SettingChoice kChoices[] = {
    {SettingKey::CommentBlt, {IDC_DUNMERE_COMMENT_ALL, IDC_DUNMERE_COMMENT_FIRST_LINE, IDC_DUNMERE_COMMENT_SLASHES}},
};

constexpr PluginDescriptor kPlugin{
    .revision = 2,
    .info = {"TOLVEN Plug-in For Tavernel Ver1.00", "Tavernel", "dunmere_*.rpy", "Tavernel リプレイファイル(dunmere_*.rpy)"},
    .columns = dunmere::kColumns,
    .identifyBytes = kMagicSize,
    .usesHostDirectory = true,
    .settings = {.section = "dunmere.tvp", .keys = kSettings},
    .family = kUserBlock,
    .dialogs = {.configTemplate = IDD_DUNMERE_SETTINGS, .choices = kChoices, .editTemplate = kCommentEditorTemplate},
};

}  // namespace

const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
