#pragma once
// Why an editor did not save, told to the user in a warning the dialog owns: an edit that was
// not written must not look like one that was.
#include <cstdio>
#include <string>
#include <string_view>

#include "dialogs/dialog_view.h"
#include "platform/files.h"

namespace pellan {

inline constexpr std::string_view kNotSavedCaption = "保存しませんでした";
// Another program replaced or rewrote the replay while the editor was open.
inline constexpr std::string_view kChangedMeanwhileText =
    "このリプレイファイルは、開いた後に別のプログラムによって変更されました。上書きせず、そのままにしました。";
// The temporary file beside the replay would have a path longer than the system takes.
inline constexpr std::string_view kPathTooLongText =
    "このリプレイファイルは、フォルダーの場所（パス）が長すぎるため保存できません。"
    "ファイルはそのままにしました。フォルダー名を短くするか、浅いフォルダーに移してから、もう一度お試しください。";
// The bytes behind the USER offset are no chain of whole blocks: a rewrite would drop some.
inline constexpr std::string_view kDamagedBlocksText =
    "このリプレイファイルはコメント部分が壊れているため、保存できません。ファイルはそのままにしました。";

// A character typed into a text box that Shift-JIS has no form for (𠮷, an emoji, ...): the text
// is not stored with it replaced. The dialog stays open so that the user can change the text.
inline std::string UnstorableCharacterText(char32_t character) {
    char codePoint[16];
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", unsigned(character));
    return std::string("入力された文字（") + codePoint +
           "）はリプレイファイルに保存できない文字です。その文字を消すか別の文字に置き換えてから、もう一度 OK を押してください。"
           "ファイルはそのままにしました。";
}

// Tells the user when the save ended because the file changed under the editor or because its
// path is too long, which the user could not know; a save that failed otherwise (read-only,
// locked) says nothing, as it always has.
inline void TellWhyNotSaved(DialogView& view, platform::SaveOutcome outcome) {
    if (outcome == platform::SaveOutcome::ChangedMeanwhile) view.ShowWarning(kChangedMeanwhileText, kNotSavedCaption);
    if (outcome == platform::SaveOutcome::PathTooLong) view.ShowWarning(kPathTooLongText, kNotSavedCaption);
}

}  // namespace pellan
