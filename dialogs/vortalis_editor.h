#pragma once
// Skarn's edit dialog: the colours of both players and the stage of a Vortalis replay, each
// chosen from a drop-down list whose item index is the stored value. The replay is opened and
// its header decoded once, when the dialog opens; OK writes that same replay back with only
// those three fields changed, keeping its last-write time (its version).
#include <memory>
#include <string>
#include <utility>

#include "dialogs/dialog_view.h"
#include "platform/files.h"
#include "vortalis/vortalis_record.h"

namespace pellan {

// What the plug-in supplies: its name tables and the ids of the three lists.
struct VortalisEditorSetup {
    const VortalisNames& (*names)();
    int p1ColourList;
    int p2ColourList;
    int stageList;
};

class VortalisEditor final : public DialogLogic {
public:
    VortalisEditor(std::string path, const VortalisEditorSetup& setup) : path_(std::move(path)), setup_(setup) {}

    // Ends with 2 at once when the file cannot be read or is no Vortalis replay.
    void OnInit(DialogView& view) override;
    // OK: 0 saved, 3 not saved (the replay keeps every byte); Cancel: 6.
    bool OnCommand(DialogView& view, int item, int notification) override;
    void OnClose(DialogView& view) override;
    // 2 when opening failed, 3 when a save failed: the replay keeps every byte.
    std::int32_t FailureCode(DialogStage stage) const override;

private:
    std::int32_t Save(DialogView& view);

    std::string path_;
    const VortalisEditorSetup& setup_;
    // The replay shown, open from opening to the end: OK saves onto this file only.
    std::unique_ptr<platform::FileReader> file_ = std::make_unique<platform::FileReader>();
};

}  // namespace pellan
