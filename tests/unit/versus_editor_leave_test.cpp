// Skarn's and sundrel's editors left by Cancel or by the close box after the user changed what
// each takes: each ends once with "cancelled" and leaves the replay's folder as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_view.h"
#include "fake_dialog_view.h"
#include "leave_without_saving.h"
#include "tests/support/test_support.h"
#include "tests/support/vortalis_image.h"
#include "tools/mistgale_replay_builder.h"
#include "versus_editor_setups.h"

namespace pellan {
namespace {

using testing::FakeDialogView;

constexpr int kSelectionChanged = 1;  // CBN_SELCHANGE

// The view changes as the user changes it, then the editor handles the control's command.
void Command(DialogLogic& editor, FakeDialogView& view, int item, int notification) {
    EXPECT_TRUE(editor.OnCommand(view, item, notification));
}

using UseEditor = std::function<void(DialogLogic&)>;

struct Case {
    const char* editor;
    std::string fileName;
    testing::Bytes replay;
    // Makes the editor over the replay at path and hands it to use.
    std::function<void(const std::string& path, const UseEditor& use)> open;
    std::function<void(DialogLogic&, FakeDialogView&)> change;
};

TEST(VersusEditorLeave, CancelAndTheCloseBoxEndWith6AndWriteNothing) {
    const MistgaleEditorSetup& sundrel = testing::kMistgaleSetup;
    const std::vector<Case> cases = {
        {"Skarn: a colour and the stage chosen", "match.rep", testing::VortalisImage({}),
         [](const std::string& path, const UseEditor& use) {
             VortalisEditor editor(path, testing::kVortalisSetup);
             use(editor);
         },
         [](DialogLogic&, FakeDialogView& view) {
             view.SelectComboItem(IDC_SKARN_P1_COLOUR, 3);
             view.SelectComboItem(IDC_SKARN_STAGE, 0);
         }},
        {"sundrel: converted, renamed and a stage chosen", "replay001.rep",
         samples::BuildMistgaleReplay(samples::MistgaleWithStages(5, 9, true)),
         [](const std::string& path, const UseEditor& use) {
             MistgaleEditor editor(path, testing::kMistgaleSetup);
             use(editor);
         },
         [&sundrel](DialogLogic& editor, FakeDialogView& view) {
             view.answerYes = true;
             view.SetChecked(sundrel.convertBox, !view.IsChecked(sundrel.convertBox));
             Command(editor, view, sundrel.convertBox, kButtonClicked);
             view.SetItemText(sundrel.nameBox, "Other");
             Command(editor, view, sundrel.nameBox, kEditChanged);
             view.SelectComboItem(sundrel.stageLists[0], 5);
             Command(editor, view, sundrel.stageLists[0], kSelectionChanged);
         }},
    };
    for (const Case& c : cases)
        for (bool closeBox : {false, true}) {
            SCOPED_TRACE(std::string(c.editor) + (closeBox ? ", close box" : ", Cancel"));
            testing::TempDir dir;
            const std::string path = dir.Write(c.fileName, c.replay);
            FakeDialogView view;
            c.open(path, [&](DialogLogic& editor) {
                editor.OnInit(view);
                ASSERT_EQ(view.endCalls, 0);
                c.change(editor, view);
                testing::ExpectLeavingWithoutSaving(editor, view, closeBox, dir, c.fileName, c.replay);
            });
        }
}

}  // namespace
}  // namespace pellan
