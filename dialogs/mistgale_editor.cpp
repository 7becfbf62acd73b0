/*
 * Runs the Mistgale replay edit dialog. OnInit opens and decodes the replay once, keeps that open
 * file, and fills the name box and the stage lists in use. Each change to the name or a list
 * rechecks whether OK may be enabled. OK has Save build the changed pieces over that same open
 * file and rewrite the replay, keeping its last-write time.
 */
#include "dialogs/mistgale_editor.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "contract/host_contract.h"
#include "dialogs/replay_file.h"
#include "dialogs/save_refusal.h"
#include "platform/files.h"
#include "mistgale/mistgale_edit.h"
#include "mistgale/mistgale_name.h"

namespace pellan {

void MistgaleEditor::OnInit(DialogView& view) {
    // Cleared before any early End, so a failed opening leaves no list counted as editable for
    // RefreshOkButton and Save.
    editableStages_ = 0;
    for (int list : setup_.stageLists) view.ClearComboItems(list);
    file_ = std::make_unique<platform::FileReader>();  // a fresh open for each opening
    std::optional<MistgaleReplay> decoded;
    if (OpenEditedReplay(path_, *file_)) decoded = DecodeMistgaleEdit(*file_, path_);
    // A file that cannot be opened, has no editable size, or does not decode ends the dialog with
    // 2.
    if (!decoded) {
        view.End(kCannotRead);
        return;
    }
    decoded_ = *decoded;
    const MistgaleEditView shown = ShowMistgaleEdit(decoded_);
    // Only the first editableStages_ lists are filled and enabled; Save and RefreshOkButton read
    // no others.
    editableStages_ = shown.stages.size();
    view.LimitText(setup_.nameBox, kNameBoxLimit);
    view.SetItemText(setup_.nameBox, shown.playerName);
    for (std::size_t i = 0; i < setup_.stageLists.size(); ++i) {
        int list = setup_.stageLists[i];
        bool editable = i < editableStages_;
        view.EnableItem(list, editable);
        if (!editable) continue;
        for (std::string_view stage : setup_.tables().stageNames) view.AddComboItem(list, stage);
        // A stage outside the table, or a record past the end of the data, selects nothing.
        view.SelectComboItem(list, shown.stages[i]);
    }
    // Usable only for an old-format replay and always unchecked at first, so a save converts only
    // after a check answered Yes.
    view.EnableItem(setup_.convertBox, shown.oldFormat);
    view.SetChecked(setup_.convertBox, false);
    // Checked once here, before any change notification, so an empty or unstorable name leaves OK
    // disabled from the start.
    RefreshOkButton(view);
}

bool MistgaleEditor::OnCommand(DialogView& view, int item, int notification) {
    if (item == kOkCommand) {
        view.End(Save(view));
    } else if (item == kCancelCommand) {
        view.End(kCancelled);
    } else if ((item == setup_.nameBox && notification == kEditChanged) || IsStageList(item)) {
        RefreshOkButton(view);
    } else if (item == setup_.convertBox && notification == kButtonClicked) {
        // Answering No unchecks the box again; unchecking it asks nothing.
        if (view.IsChecked(setup_.convertBox) && !view.AskYesNo(kConvertQuestion, kConvertCaption))
            view.SetChecked(setup_.convertBox, false);
    }
    // Every command counts as handled, so none is left to the system.
    return true;
}

void MistgaleEditor::OnClose(DialogView& view) { view.End(kCancelled); }

std::int32_t MistgaleEditor::FailureCode(DialogStage stage) const {
    return stage == DialogStage::Opening ? kCannotRead : kSaveFailed;
}

void MistgaleEditor::RefreshOkButton(DialogView& view) const {
    // A character without a Shift-JIS form is outside the game's alphabet as any other: OK stays
    // disabled, and nothing takes its place.
    const ControlText name = view.ItemText(setup_.nameBox);
    bool ok = name.Storable() && EncodePlayerName(name.text).has_value();
    for (std::size_t i = 0; ok && i < editableStages_; ++i) {
        int list = setup_.stageLists[i];
        int selected = view.ComboSelection(list);
        // A selection of -1 or an item with empty text keeps OK disabled; the loop stops at the
        // first such list.
        ok = selected >= 0 && !view.ComboItemText(list, selected).empty();
    }
    view.EnableItem(kOkCommand, ok);
}

bool MistgaleEditor::IsStageList(int item) const {
    return std::find(setup_.stageLists.begin(), setup_.stageLists.end(), item) != setup_.stageLists.end();
}

std::int32_t MistgaleEditor::Save(DialogView& view) {
    ControlText name = view.ItemText(setup_.nameBox);
    if (!name.Storable()) return kSaveFailed;  // as a name the game cannot store
    MistgaleEdit edit{std::move(name.text), {}, view.IsChecked(setup_.convertBox)};
    for (std::size_t i = 0; i < editableStages_; ++i) edit.stages.push_back(view.ComboSelection(setup_.stageLists[i]));
    std::optional<PieceList> pieces = ApplyMistgaleEdit(*file_, decoded_, edit, setup_.tables().stageNames);
    // An edit that cannot be applied to what opening decoded writes nothing.
    if (!pieces) return kSaveFailed;
    const platform::SaveOutcome saved = platform::RewriteReplayFile(path_, *file_, *pieces, platform::KeptTime::LastWriteTime);
    // Only a changed file or a too-long path raises a warning; other failures end silently with 3.
    TellWhyNotSaved(view, saved);
    return saved == platform::SaveOutcome::Saved ? kDone : kSaveFailed;
}

}  // namespace pellan
