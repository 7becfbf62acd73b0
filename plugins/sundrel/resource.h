#pragma once
// sundrel: ids of the dialog templates and their controls, read by sundrel.rc, plugin.cpp and the tests.
#define IDD_SUNDREL_SETTINGS 101
// NameBlt 0, 1
#define IDC_SUNDREL_NAME_ALPHABET 1001
#define IDC_SUNDREL_NAME_JAPANESE 1002
