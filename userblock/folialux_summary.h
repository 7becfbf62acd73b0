#pragma once
// The Folialux (quillet) summary: CR LF lines of space-separated tokens, the first naming the
// item ("Version", "Name", "Level", "Scene", "Date", "Score", "Slow"), the next ones its value.
#include <cstddef>
#include <string>
#include <string_view>

#include "userblock/summary_lines.h"
#include "util/record_values.h"

namespace pellan {

// The fields of a Folialux summary; the stage is composed from level and scene.
enum class FolialuxField { Version, Name, Stage, Level, Scene, Date, Score, SlowRate, Count };

// Stores the values of the summary's items (the last line of an item wins) and always the
// stage composed from level and scene, also for an empty summary.
void FillFolialuxSummary(const SummaryLines& summary, FieldValues<FolialuxField>& row);

// "%2s-%s" of the level and scene as their columns show them: the level right-aligned in two
// bytes, never cut, then a hyphen and the scene.
std::string ComposeStage(std::string_view level, std::string_view scene);

}  // namespace pellan
