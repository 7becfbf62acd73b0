#pragma once
// quillet: ids of the dialog templates and their controls, read by quillet.rc, plugin.cpp and the tests.
#define IDD_QUILLET_SETTINGS 101
// CommentBlt 0, 1, 2
#define IDC_QUILLET_COMMENT_ALL 1001
#define IDC_QUILLET_COMMENT_FIRST_LINE 1002
#define IDC_QUILLET_COMMENT_SLASHES 1003
