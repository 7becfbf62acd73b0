#pragma once
// What one plug-in contributes to the shared frame: constants only. Each deliverable's
// plugins/<name>/plugin.cpp defines one descriptor; the exports are written once for all.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frame/column_info.h"
#include "frame/comment_display.h"
#include "frame/dialogs/config_dialog.h"
#include "frame/family.h"
#include "frame/info_row.h"
#include "frame/replay_number.h"
#include "frame/settings.h"
#include "userblock/replay_format.h"
#include "userblock/summary_values.h"
#include "userblock/user_block_reader.h"
#include "util/byte_source.h"
#include "util/byte_view.h"
#include "util/slot_values.h"

namespace pellan {

// The summary reader of a USER-block game: the row values it reads from the summary block,
// given the game's table of keys. Null until the game's reader exists; the row then carries
// the replay number and the comment only.
using SummaryReader = void (*)(const FoundUserBlock& summary, const PluginSettings& settings,
                               std::span<const SummaryKey> keys, SlotValues& row);

struct UserBlockTraits {
    Generation generation;
    ReplayFormat format;
    ReplayNumberRule number;
    std::size_t commentSlot;
    SummaryReader readSummary;
    std::span<const SummaryKey> summaryKeys;
};

// What the frame hands a versus game's record code besides the bytes.
struct VersusShowContext {
    const PluginSettings& settings;
    std::string_view fileName;                // the replay's path; empty in memory form
    std::optional<std::string_view> version;  // the version of the file's date stamp, path form only
};

// The record test of a versus game over the leading bytes of a file: 0 rejects, any other
// value (the plug-in's IsSupported answer) accepts.
using RecordTest = int (*)(ByteView head, std::string_view fileName);
// The row values and the details text of an accepted replay, decoded from its bytes by offset;
// nothing when they no longer decode as a replay.
using RecordRow = SlotValues (*)(const ByteSource& bytes, const VersusShowContext& context);
using RecordDetails = std::string (*)(const ByteSource& bytes, const VersusShowContext& context);

struct VortalisEditorSetup;
struct MistgaleEditorSetup;

struct VersusTraits {
    RecordTest identify;
    RecordRow row;
    RecordDetails details;
    std::string_view versionFile;  // the version table's file, beside the plug-in file
    bool deletesZeroByteReplays;   // under the ZeroDelete setting
    // EditDialog's record editor: the one of the plug-in's game, the other null.
    const VortalisEditorSetup* vortalisEditor = nullptr;
    const MistgaleEditorSetup* mistgaleEditor = nullptr;
};

struct PluginDescriptor {
    std::int32_t revision;
    std::array<std::string_view, 4> info;  // about text, game title, file pattern, file-type description
    std::span<const ColumnSpec> columns;
    std::uint32_t identifyBytes;  // leading bytes that IsSupported reads and tests
    bool usesHostDirectory;  // makes the host's directory current at load and bases relative settings paths on it
    SettingsSpec settings;
    const FamilyOperations* family;    // what the exports do, decided once per plug-in
    const UserBlockTraits* userBlock;  // the USER-block family's facts
    const VersusTraits* versus;        // the versus family's facts
    DialogSpec dialogs;
};

// The descriptor of the plug-in this library is built for.
const PluginDescriptor& ThisPlugin();

}  // namespace pellan
