#include "frame/dialogs/comment_editor.h"

#include "frame/plugin_calls.h"
#include "frame/dialogs/comment_file.h"

namespace pellan {

void CommentEditor::OnInit(DialogView& view) {
    view.SetItemFont(kCommentEditBox, font_);
    // No replay of this game or no comment: an empty box. A replay that cannot be read whole
    // ends the dialog: an empty box would let OK replace a comment nobody saw.
    std::string comment;
    switch (LoadReplayComment(path_, format_, comment)) {
        case CommentLoad::Found: view.SetItemText(kCommentEditBox, comment); break;
        case CommentLoad::None: break;
        case CommentLoad::Unreadable: view.End(kCannotRead); break;
    }
}

bool CommentEditor::OnCommand(DialogView& view, int item, int) {
    if (item == kOkCommand) {
        // The replay is read again now; a failed save closes the dialog all the same.
        bool saved = SaveReplayComment(path_, format_, view.ItemText(kCommentEditBox));
        view.End(saved ? kDone : kCancelled);
        return true;
    }
    if (item == kCancelCommand) {
        view.End(kCancelled);
        return true;
    }
    return false;
}

void CommentEditor::OnClose(DialogView& view) { view.End(kCancelled); }

std::int32_t CommentEditor::FailureCode(DialogStage stage) const {
    // An editor that could not load the comment must not show an empty box that OK would save.
    return stage == DialogStage::Opening ? kCannotRead : kCancelled;
}

}  // namespace pellan
