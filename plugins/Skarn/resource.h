#pragma once
// Skarn: ids of the dialog templates and their controls, read by Skarn.rc, plugin.cpp and the tests.
#define IDD_SKARN_SETTINGS 101
// ZeroDelete
#define IDC_SKARN_ZERO_DELETE 1003

// The replay editor: colours of both players and the stage
#define IDD_SKARN_EDIT 102
#define IDC_SKARN_P1_COLOUR 1004
#define IDC_SKARN_P2_COLOUR 1005
#define IDC_SKARN_STAGE 1006
