#pragma once
// Ids of the comment editor's template (comment_editor.rc), the same in every USER-block
// plug-in: read by the resource compiler, the editor's logic and the tests.
#define IDD_COMMENT_EDITOR 102
#define IDC_COMMENT_EDIT 1002
