#pragma once
// mossel: ids of the dialog templates and their controls, read by mossel.rc, plugin.cpp and the tests.
#define IDD_MOSSEL_SETTINGS 101
// NameBlt 0, 1, 2
#define IDC_MOSSEL_NAME_ALPHABET 1001
#define IDC_MOSSEL_NAME_FULL 1002
#define IDC_MOSSEL_NAME_AS_REPLAY 1006
// CommentBlt 0, 1, 2
#define IDC_MOSSEL_COMMENT_ALL 1003
#define IDC_MOSSEL_COMMENT_FIRST_LINE 1004
#define IDC_MOSSEL_COMMENT_SLASHES 1005
