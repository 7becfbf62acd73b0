#pragma once
// Vortalis' character and stage names in the game's index order, for the record code.
#include "vortalis/vortalis_record.h"

namespace pellan {

const VortalisNames& VortalisNameTables();

}  // namespace pellan
