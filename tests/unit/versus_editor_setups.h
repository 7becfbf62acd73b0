#pragma once
// The two versus editors as their plug-ins set them up: Skarn's colour and stage lists, and
// sundrel's name box, stage lists and conversion box.
#include <array>

#include "dialogs/mistgale_editor.h"
#include "dialogs/vortalis_editor.h"
#include "mistgale/mistgale_names.h"
#include "plugins/Skarn/resource.h"
#include "plugins/sundrel/resource.h"
#include "vortalis/vortalis_names.h"

namespace pellan::testing {

inline constexpr VortalisEditorSetup kVortalisSetup{VortalisNameTables, IDC_SKARN_P1_COLOUR, IDC_SKARN_P2_COLOUR,
                                                    IDC_SKARN_STAGE};

inline constexpr std::array<int, kMistgaleNewSlotCount> kMistgaleStageLists = {
    IDC_SUNDREL_STAGE_1, IDC_SUNDREL_STAGE_2, IDC_SUNDREL_STAGE_3, IDC_SUNDREL_STAGE_4, IDC_SUNDREL_STAGE_5,
    IDC_SUNDREL_STAGE_6, IDC_SUNDREL_STAGE_7, IDC_SUNDREL_STAGE_8, IDC_SUNDREL_STAGE_9, IDC_SUNDREL_STAGE_10};
inline constexpr MistgaleEditorSetup kMistgaleSetup{MistgaleNames, IDC_SUNDREL_PLAYER_NAME, kMistgaleStageLists,
                                                    IDC_SUNDREL_CONVERT};

}  // namespace pellan::testing
