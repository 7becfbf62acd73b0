// peltra: Bloomfrey replays (".rpy", USER blocks, old generation).
#include "dialogs/comment_editor.h"
#include "frame/plugin_descriptor.h"
#include "plugins/peltra/columns.h"
#include "plugins/peltra/resource.h"
#include "userblock/bloomfrey_summary.h"
#include "plugins/peltra/characters.h"

namespace pellan {
namespace {

// Label lines as mossel's; the mode, the character used and the opponents rewritten.
RecordValues ReadSummary(const SummaryLines& summary, const PluginSettings& settings) {
    FieldValues<BloomfreyField> row;
    FillBloomfreySummary(summary, kBloomfreyCharacters, settings[SettingKey::NameBlt], row);
    return row.Values();
}


constexpr SettingEntry kSettings[] = {{SettingKey::NameBlt, 2, 0, 2}, {SettingKey::CommentBlt, 0, 0, 2}};

constexpr UserBlockTraits kUserBlock{
    .generation = Generation::Old,
    // The game writes one more byte after the summary's NUL; the rewrite keeps it.
    .format = {.magic = "PLTR", .summaryTail = BlockTail::NulAndKeptByte, .commentTail = BlockTail::NulOnly},
    .number = {.match = ReplayNumberRule::Match::PrefixAndSuffix,
               .numbered = "peltra_", .highest = 25, .user = "peltra_ud"},
    .readSummary = ReadSummary,
};

// The configuration dialog's controls (template 101); the comment editor is template 102.
constexpr SettingChoice kChoices[] = {
    {SettingKey::NameBlt, {IDC_PELTRA_NAME_ALPHABET, IDC_PELTRA_NAME_FULL, IDC_PELTRA_NAME_AS_REPLAY}},
    {SettingKey::CommentBlt, {IDC_PELTRA_COMMENT_ALL, IDC_PELTRA_COMMENT_FIRST_LINE, IDC_PELTRA_COMMENT_SLASHES}},
};

constexpr PluginDescriptor kPlugin{
    .revision = 1,
    .info = {"TOLVEN Plug-in For Bloomfrey Ver1.00", "Bloomfrey", "peltra_*.rpy", "Bloomfrey リプレイファイル(peltra_*.rpy)"},
    .columns = peltra::kColumns,
    .identifyBytes = kMagicSize,
    .usesHostDirectory = false,
    .settings = {.section = "peltra.tvp", .keys = kSettings},
    .family = kUserBlock,
    .dialogs = {.configTemplate = IDD_PELTRA_SETTINGS, .choices = kChoices, .editTemplate = kCommentEditorTemplate},
};

}  // namespace

const PluginDescriptor& ThisPlugin() { return kPlugin; }

}  // namespace pellan
