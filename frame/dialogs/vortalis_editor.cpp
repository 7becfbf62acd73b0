/*
 * Runs the record editor dialog for the replay at path_. OnInit reads the whole file, decodes its
 * two colours and stage, fills the three combo lists and selects the current values, or ends at
 * once with kCannotRead. OK calls Save, which builds the choices from the three selections and
 * writes them back through ApplyVortalisChoices and RewriteReplayFile. Cancel and closing the
 * window end with kCancelled.
 */
#include "frame/dialogs/vortalis_editor.h"

#include <optional>

#include "contract/host_contract.h"
#include "platform/file_read.h"
#include "platform/platform.h"
#include "versus/vortalis_edit.h"

namespace pellan {

void VortalisEditor::OnInit(DialogView& view) {
    // The lists are emptied first so that they hold only the items added below.
    for (int list : {spec_.p1ColourList, spec_.p2ColourList, spec_.stageList}) view.ClearComboItems(list);
    Bytes image;
    std::optional<VortalisChoices> choices;
    // choices stays empty both when the read fails and when the bytes no longer decode, so the two
    // cases end the dialog the same way.
    if (ReadWholeFile(path_, image)) choices = VortalisChoicesOf(ViewOf(image), path_, spec_.names());
    if (!choices) {
        view.End(kCannotRead);
        return;
    }
    for (const std::string& colour : VortalisColourItems()) {
        view.AddComboItem(spec_.p1ColourList, colour);
        view.AddComboItem(spec_.p2ColourList, colour);
    }
    for (std::string_view stage : spec_.names().stages) view.AddComboItem(spec_.stageList, stage);
    view.SelectComboItem(spec_.p1ColourList, choices->p1Colour);
    view.SelectComboItem(spec_.p2ColourList, choices->p2Colour);
    view.SelectComboItem(spec_.stageList, choices->stage);
}

bool VortalisEditor::OnCommand(DialogView& view, int item, int) {
    // Any command other than OK or Cancel is still reported as handled.
    if (item == kOkCommand) view.End(Save(view));
    if (item == kCancelCommand) view.End(kCancelled);
    return true;
}

void VortalisEditor::OnClose(DialogView& view) { view.End(kCancelled); }

std::int32_t VortalisEditor::Save(const DialogView& view) const {
    // The replay may have changed since the dialog opened: it is read and tested again.
    Bytes image;
    if (!ReadWholeFile(path_, image)) return kSaveFailed;
    VortalisChoices choices{view.ComboSelection(spec_.p1ColourList), view.ComboSelection(spec_.p2ColourList),
                            view.ComboSelection(spec_.stageList)};
    std::optional<Bytes> updated = ApplyVortalisChoices(ViewOf(image), path_, spec_.names(), choices);
    return updated && platform::RewriteReplayFile(path_, ViewOf(*updated)) ? kDone : kSaveFailed;
}

}  // namespace pellan
