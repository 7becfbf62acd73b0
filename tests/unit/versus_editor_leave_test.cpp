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
         [](DialogLogic& editor, FakeDialogView& view) {
             view.answerYes = true;
             testing::ClickConvert(editor, view);
             testing::TypeName(editor, view, "Other");
             testing::Choose(editor, view, 0, 5);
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
