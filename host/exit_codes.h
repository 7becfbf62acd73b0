#pragma once
// tvphost's exit codes, apart from the dialogs' own (host/dialog_mode.cpp).
namespace pellan::host {

inline constexpr int kExitMissingPath = 2;         // a PATH that does not exist
inline constexpr int kExitPluginNotLoaded = 3;     // a plug-in file that did not load
inline constexpr int kExitConversionFailed = 3;    // --convert: an old-format replay left unconverted
inline constexpr int kExitStepFailed = 3;          // an exception ended a file's step (the run goes on) or the run
inline constexpr int kExitOutOfMemory = 71;        // an allocation failed outside a file's step
inline constexpr int kExitUsage = 64;              // options that do not go together, or CSV that needs --output
inline constexpr int kExitCannotWriteOutput = 73;  // --output: a CSV file, or standard output, could not be written

}  // namespace pellan::host
