#pragma once
// The Folialux (quillet) summary: CR LF lines of space-separated tokens, the first naming the
// item ("Version", "Name", "Level", "Scene", "Date", "Score", "Slow"), the next ones its value.
#include <cstddef>
#include <string>
#include <string_view>

#include "util/slot_values.h"

namespace pellan {

namespace folialux {
constexpr std::size_t kVersionSlot = 3;
constexpr std::size_t kNameSlot = 4;
constexpr std::size_t kStageSlot = 5;  // composed from level and scene
constexpr std::size_t kLevelSlot = 6;
constexpr std::size_t kSceneSlot = 7;
constexpr std::size_t kDateSlot = 8;
constexpr std::size_t kScoreSlot = 9;
constexpr std::size_t kSlowRateSlot = 10;
}  // namespace folialux

// Stores the values of the summary's items (the last line of an item wins) and always the
// stage composed from level and scene, also for an empty summary.
void FillFolialuxSummary(std::string_view summary, SlotValues& row);

// "%2s-%s" of the level and scene as their slots hold them: the level right-aligned in two
// bytes, never cut, then a hyphen and the scene.
std::string ComposeStage(std::string_view level, std::string_view scene);

}  // namespace pellan
