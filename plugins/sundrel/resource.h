#pragma once
// sundrel: ids of the dialog templates and their controls, read by sundrel.rc, plugin.cpp and the tests.
#define IDD_SUNDREL_SETTINGS 101
// NameBlt 0, 1
#define IDC_SUNDREL_NAME_ALPHABET 1001
#define IDC_SUNDREL_NAME_JAPANESE 1002

// The replay editor: player name, the stages of records 0 to 9, conversion to the new format
#define IDD_SUNDREL_EDIT 102
#define IDC_SUNDREL_PLAYER_NAME 1002
#define IDC_SUNDREL_CONVERT 1003
#define IDC_SUNDREL_STAGE_1 1004
#define IDC_SUNDREL_STAGE_2 1005
#define IDC_SUNDREL_STAGE_3 1006
#define IDC_SUNDREL_STAGE_4 1026
#define IDC_SUNDREL_STAGE_5 1027
#define IDC_SUNDREL_STAGE_6 1028
#define IDC_SUNDREL_STAGE_7 1029
#define IDC_SUNDREL_STAGE_8 1030
#define IDC_SUNDREL_STAGE_9 1031
#define IDC_SUNDREL_STAGE_10 1032
