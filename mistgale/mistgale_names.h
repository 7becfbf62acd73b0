#pragma once
// sundrel's names of the Mistgale characters, spell cards and stages, in the game's index order.
#include "mistgale/mistgale_tables.h"

namespace pellan {

const MistgaleTables& MistgaleNames();

}  // namespace pellan
