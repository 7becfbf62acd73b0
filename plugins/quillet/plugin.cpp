// quillet: Folialux replays (".rpy", USER blocks, old generation).
#include "dialogs/comment_editor.h"
#include "frame/plugin_descriptor.h"
#include "plugins/quillet/columns.h"
#include "plugins/quillet/resource.h"
#include "userblock/folialux_summary.h"

namespace pellan {
namespace {

// Space-separated tokens, the stage composed from level and scene.
RecordValues ReadSummary(const SummaryLines& summary, const PluginSettings&) {
    // No setting or character table is involved, so the settings argument stays unnamed.
    FieldValues<FolialuxField> row;
    // FillFolialuxSummary alone reads the tokens into the row's fields.
    FillFolialuxSummary(summary, row);
    return row.Values();
}


// CommentBlt is the only setting, with three choices from the template-101 controls in kChoices.
constexpr SettingEntry kSettings[] = {{SettingKey::CommentBlt, 0, 0, 2}};

constexpr UserBlockTraits kUserBlock{
    .generation = Generation::Old,
    .format = {.magic = "qllt", .summaryTail = BlockTail::NulOnly, .commentTail = BlockTail::NulOnly},
    .number = {.match = ReplayNumberRule::Match::Pattern,
               .numbered = "quillet_??.rpy", .highest = 20, .user = "quillet_ud????.rpy"},
    .readSummary = ReadSummary,
};

// The configuration dialog's controls (template 101); the comment editor is template 102.
constexpr SettingChoice kChoices[] = {
    {SettingKey::CommentBlt, {IDC_QUILLET_COMMENT_ALL, IDC_QUILLET_COMMENT_FIRST_LINE, IDC_QUILLET_COMMENT_SLASHES}},
};

// Unlike mossel and peltra, this old-generation plug-in sets usesHostDirectory to true.
constexpr PluginDescriptor kPlugin{
    .revision = 1,
    .info = {"TOLVEN Plug-in For Folialux Ver1.00", "Folialux", "quillet_*.rpy", "Folialux リプレイファイル(quillet_*.rpy)"},
    .columns = quillet::kColumns,
    .identifyBytes = kMagicSize,
    .usesHostDirectory = true,
    .settings = {.section = "quillet.tvp", .keys = kSettings},
    .family = kUserBlock,
    .dialogs = {.configTemplate = IDD_QUILLET_SETTINGS, .choices = kChoices, .editTemplate = kCommentEditorTemplate},
};

}  // namespace

// exports.cpp reaches this descriptor only through ThisPlugin.
const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
