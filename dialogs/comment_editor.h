#pragma once
// The comment editor of the six USER-block plug-ins: one multi-line edit box holding the
// replay's comment as stored; OK writes the box's text back into the replay it showed.
#include <memory>
#include <string>
#include <utility>

#include "dialogs/comment_editor_resource.h"
#include "dialogs/comment_file.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/dialog_view.h"
#include "userblock/replay_format.h"

namespace pellan {

constexpr int kCommentEditorTemplate = IDD_COMMENT_EDITOR;
constexpr int kCommentEditBox = IDC_COMMENT_EDIT;

// The fixed-pitch Shift-JIS font of the edit box: 9 points, as the template's own font, made
// for the dialog's DPI each time the editor opens (-12 at 96 DPI).
inline constexpr dialogs::FontDescription kCommentEditorFont{
    9, 0, 0, 0, 400, 0, 0, 0, 128, 3, 2, 1, 0x31, "ＭＳ ゴシック",
};

class CommentEditor final : public DialogLogic {
public:
    CommentEditor(std::string path, const ReplayFormat& format) : path_(std::move(path)), format_(format) {}

    void OnInit(DialogView& view) override;
    bool OnCommand(DialogView& view, int item, int notification) override;
    void OnClose(DialogView& view) override;
    // 2 (cannot be read) when loading failed, 6 (not saved) afterwards.
    std::int32_t FailureCode(DialogStage stage) const override;

private:
    std::string path_;
    const ReplayFormat& format_;
    // The replay shown, open from opening to the end: OK saves onto this file only.
    std::unique_ptr<OpenedReplay> replay_ = std::make_unique<OpenedReplay>();
    bool isReplay_ = false;
};

}  // namespace pellan
