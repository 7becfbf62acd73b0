/*
 * Runs the Vortalis edit dialog. OnInit opens the replay into a fresh reader and decodes its
 * header. It then fills the two colour lists and the stage list from the name tables and selects
 * the stored values. OK reads the three selections back, builds pieces against that same open
 * reader, and rewrites the replay while keeping its last-write time. The reader stays open from
 * OnInit to Save, so Save can only write onto the file that was shown.
 */
#include "dialogs/vortalis_editor.h"

#include <optional>

#include "contract/host_contract.h"
#include "dialogs/replay_file.h"
#include "dialogs/save_refusal.h"
#include "platform/files.h"
#include "vortalis/vortalis_edit.h"

namespace pellan {

void VortalisEditor::OnInit(DialogView& view) {
    // The lists are emptied before they are filled, so the items added below are the only ones in
    // each list.
    for (int list : {setup_.p1ColourList, setup_.p2ColourList, setup_.stageList}) view.ClearComboItems(list);
    file_ = std::make_unique<platform::FileReader>();  // a fresh open for each opening
    std::optional<VortalisHeader> header;
    if (OpenEditedReplay(path_, *file_)) header = DecodeVortalisEdit(*file_, path_, setup_.names());
    // Failed() is checked even when a header was decoded: a read error during decoding ends the
    // dialog with kCannotRead instead of showing choices taken from an incomplete read.
    if (!header || file_->Failed()) {
        view.End(kCannotRead);
        return;
    }
    const VortalisChoices choices = VortalisChoicesOf(*header);
    for (const std::string& colour : VortalisColourItems()) {
        view.AddComboItem(setup_.p1ColourList, colour);
        view.AddComboItem(setup_.p2ColourList, colour);
    }
    for (std::string_view stage : setup_.names().stages) view.AddComboItem(setup_.stageList, stage);
    view.SelectComboItem(setup_.p1ColourList, choices.p1Colour);
    view.SelectComboItem(setup_.p2ColourList, choices.p2Colour);
    view.SelectComboItem(setup_.stageList, choices.stage);
}

bool VortalisEditor::OnCommand(DialogView& view, int item, int) {
    // Save's own code ends the dialog. OnCommand answers true for every item, handled or not.
    if (item == kOkCommand) view.End(Save(view));
    if (item == kCancelCommand) view.End(kCancelled);
    return true;
}

void VortalisEditor::OnClose(DialogView& view) { view.End(kCancelled); }

std::int32_t VortalisEditor::FailureCode(DialogStage stage) const {
    return stage == DialogStage::Opening ? kCannotRead : kSaveFailed;
}

std::int32_t VortalisEditor::Save(DialogView& view) {
    VortalisChoices choices{view.ComboSelection(setup_.p1ColourList), view.ComboSelection(setup_.p2ColourList),
                            view.ComboSelection(setup_.stageList)};
    std::optional<PieceList> pieces = ApplyVortalisChoices(file_->Size(), choices);
    // When no pieces can be built, nothing is written and the replay is left as it was.
    if (!pieces) return kSaveFailed;
    const platform::SaveOutcome saved = platform::RewriteReplayFile(path_, *file_, *pieces, platform::KeptTime::LastWriteTime);
    TellWhyNotSaved(view, saved);
    return saved == platform::SaveOutcome::Saved ? kDone : kSaveFailed;
}

}  // namespace pellan
