#pragma once
// A save's outcome in words, so that a failed check says what the save answered.
#include "platform/files.h"

namespace pellan::testing {

inline const char* Said(platform::SaveOutcome outcome) {
    switch (outcome) {
        case platform::SaveOutcome::Saved: return "saved";
        case platform::SaveOutcome::ChangedMeanwhile: return "changed meanwhile";
        case platform::SaveOutcome::Failed: return "failed";
        case platform::SaveOutcome::PathTooLong: return "path too long";
    }
    return "?";
}

}  // namespace pellan::testing
