#pragma once
// The two versus editors as their plug-ins set them up: Skarn's colour and stage lists, and
// sundrel's name box, stage lists and conversion box.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "dialogs/dialog_view.h"
#include "dialogs/mistgale_editor.h"
#include "fake_dialog_view.h"
#include "dialogs/vortalis_editor.h"
#include "mistgale/mistgale_names.h"
#include "plugins/Skarn/resource.h"
#include "plugins/sundrel/resource.h"
#include "vortalis/vortalis_names.h"

namespace pellan::testing {

inline constexpr VortalisEditorSetup kVortalisSetup{VortalisNameTables, IDC_SKARN_P1_COLOUR, IDC_SKARN_P2_COLOUR,
                                                    IDC_SKARN_STAGE};

inline constexpr std::array<int, kMistgaleNewSlotCount> kMistgaleStageLists = {
    IDC_SUNDREL_STAGE_1, IDC_SUNDREL_STAGE_2, IDC_SUNDREL_STAGE_3, IDC_SUNDREL_STAGE_4, IDC_SUNDREL_STAGE_5,
    IDC_SUNDREL_STAGE_6, IDC_SUNDREL_STAGE_7, IDC_SUNDREL_STAGE_8, IDC_SUNDREL_STAGE_9, IDC_SUNDREL_STAGE_10};
inline constexpr MistgaleEditorSetup kMistgaleSetup{MistgaleNames, IDC_SUNDREL_PLAYER_NAME, kMistgaleStageLists,
                                                    IDC_SUNDREL_CONVERT};

// What a user does in sundrel's editor, each as the view reports it and the editor handles it:
// text typed into the name box, stage list `list` set to stage, a click on the conversion box.
inline void TypeName(DialogLogic& editor, FakeDialogView& view, std::string_view text) {
    view.SetItemText(kMistgaleSetup.nameBox, text);
    EXPECT_TRUE(editor.OnCommand(view, kMistgaleSetup.nameBox, kEditChanged));
}
inline void Choose(DialogLogic& editor, FakeDialogView& view, std::size_t list, int stage) {
    view.SelectComboItem(kMistgaleStageLists[list], stage);
    EXPECT_TRUE(editor.OnCommand(view, kMistgaleStageLists[list], kSelectionChanged));
}
inline void ClickConvert(DialogLogic& editor, FakeDialogView& view) {
    view.SetChecked(kMistgaleSetup.convertBox, !view.IsChecked(kMistgaleSetup.convertBox));
    EXPECT_TRUE(editor.OnCommand(view, kMistgaleSetup.convertBox, kButtonClicked));
}

}  // namespace pellan::testing
