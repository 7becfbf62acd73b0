#pragma once
// varesk: ids of the dialog templates and their controls, read by varesk.rc, plugin.cpp and the tests.
#define IDD_VARESK_SETTINGS 103
// CommentBlt 0, 1, 2
#define IDC_VARESK_COMMENT_ALL 1003
#define IDC_VARESK_COMMENT_FIRST_LINE 1004
#define IDC_VARESK_COMMENT_SLASHES 1005
