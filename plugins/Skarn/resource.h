#pragma once
// Skarn: ids of the dialog templates and their controls, read by Skarn.rc, plugin.cpp and the tests.
#define IDD_SKARN_SETTINGS 101
// ZeroDelete
#define IDC_SKARN_ZERO_DELETE 1003
