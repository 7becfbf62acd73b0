#pragma once
// peltra: ids of the dialog templates and their controls, read by peltra.rc, plugin.cpp and the tests.
#define IDD_PELTRA_SETTINGS 101
// NameBlt 0, 1, 2
#define IDC_PELTRA_NAME_ALPHABET 1001
#define IDC_PELTRA_NAME_FULL 1002
#define IDC_PELTRA_NAME_AS_REPLAY 1006
// CommentBlt 0, 1, 2
#define IDC_PELTRA_COMMENT_ALL 1003
#define IDC_PELTRA_COMMENT_FIRST_LINE 1004
#define IDC_PELTRA_COMMENT_SLASHES 1005
