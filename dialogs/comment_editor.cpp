#include "dialogs/comment_editor.h"

#include "frame/plugin_calls.h"
#include "dialogs/save_refusal.h"

namespace pellan {

void CommentEditor::OnInit(DialogView& view) {
    view.SetItemFont(kCommentEditBox, kCommentEditorFont);
    // No replay of this game or no comment: an empty box. A replay that cannot be read whole
    // ends the dialog: an empty box would let OK replace a comment nobody saw.
    replay_ = std::make_unique<OpenedReplay>();  // a fresh open for each opening
    std::string comment;
    const CommentLoad load = LoadReplayComment(path_, format_, *replay_, comment);
    isReplay_ = load == CommentLoad::Found || load == CommentLoad::NoComment;
    switch (load) {
        case CommentLoad::Found: view.SetItemText(kCommentEditBox, comment); break;
        case CommentLoad::NoComment:
        case CommentLoad::NotReplay: break;
        case CommentLoad::Unreadable: view.End(kCannotRead); return;
    }
    // Ready to type: the caret after the comment. On OK (the first tab stop) Return would
    // save and close at once, and the IME's text would go nowhere.
    view.FocusItem(kCommentEditBox);
}

bool CommentEditor::OnCommand(DialogView& view, int item, int) {
    if (item == kOkCommand) {
        // A character the replay cannot hold is refused and the dialog stays open, keeping the
        // user's text in the box to be changed; the replay keeps every byte.
        const ControlText typed = view.ItemText(kCommentEditBox);
        if (!typed.Storable()) {
            view.ShowWarning(UnstorableCharacterText(*typed.unstorable), kNotSavedCaption);
            return true;
        }
        // Saved onto the replay that was shown only; a failed save closes the dialog all the same,
        // and says why when the user could not know it.
        const CommentSave saved = isReplay_ ? SaveReplayComment(path_, format_, *replay_, typed.text) : CommentSave::Failed;
        if (saved == CommentSave::ChangedMeanwhile) view.ShowWarning(kChangedMeanwhileText, kNotSavedCaption);
        if (saved == CommentSave::DamagedBlocks) view.ShowWarning(kDamagedBlocksText, kNotSavedCaption);
        if (saved == CommentSave::PathTooLong) view.ShowWarning(kPathTooLongText, kNotSavedCaption);
        view.End(saved == CommentSave::Saved ? kDone : kCancelled);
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
