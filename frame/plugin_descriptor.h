#pragma once
// What one plug-in contributes to the shared frame: constants only. Each deliverable's
// plugins/<name>/plugin.cpp defines one descriptor; the exports are written once for all.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "frame/column_info.h"
#include "frame/comment_display.h"
#include "frame/dialog_layout.h"
#include "frame/replay_number.h"
#include "frame/settings.h"
#include "userblock/replay_format.h"
#include "userblock/summary_lines.h"
#include "userblock/user_block_reader.h"
#include "platform/module.h"
#include "util/byte_source.h"
#include "util/byte_view.h"
#include "util/record_values.h"

namespace pellan {

// The summary reader of a USER-block game: the row values it reads from the lines of the
// summary block's text (none when the replay has none: some games compose columns from
// nothing), by the fields that the plug-in's column table shows.
using SummaryReader = RecordValues (*)(const SummaryLines& summary, const PluginSettings& settings);

// The facts of a USER-block game (varesk, dunmere, kolbrin, quillet, mossel, peltra): the
// replay header decides, the rows and texts come from the USER blocks, and the edit dialog is
// the comment editor.
struct UserBlockTraits {
    Generation generation;
    ReplayFormat format;
    ReplayNumberRule number;
    SummaryReader readSummary;
};

// What the frame hands a versus game's record code besides the bytes.
struct VersusShowContext {
    const PluginSettings& settings;
    std::string_view fileName;                // the replay's path; empty in memory form
    std::optional<std::string_view> version;  // the version of the file's date stamp, path form only
};

// The leading bytes a record test sees: exactly the count its plug-in declares (identifyBytes),
// in path form and in memory form alike, so that a test that read further would not compile.
template <std::size_t N>
using LeadingBytes = std::span<const std::uint8_t, N>;

// The record test of a versus game over the leading bytes of a file: 0 rejects, any other
// value (the plug-in's IsSupported answer) accepts. Made by TestLeadingBytes from a test of
// exactly N bytes.
using RecordTest = int (*)(ByteView head, std::string_view fileName);

// A record test of N leading bytes as the frame calls it: the first N bytes of head, which
// holds at least identifyBytes of them or no replay (0).
template <std::size_t N, int (*Test)(LeadingBytes<N> head, std::string_view fileName)>
int TestLeadingBytes(ByteView head, std::string_view fileName) {
    return head.size() < N ? 0 : Test(head.first<N>(), fileName);
}
// The row values (by the fields that the plug-in's column table shows) and the details text of
// an accepted replay, decoded from its bytes by offset; nothing when they no longer decode as
// a replay.
using RecordRow = RecordValues (*)(const ByteSource& bytes, const VersusShowContext& context);
using RecordDetails = std::string (*)(const ByteSource& bytes, const VersusShowContext& context);
// EditDialog: the game's record editor for the replay at path, from dialog template templateId
// of module, modal on the caller's thread; its end code.
using RecordEditor = std::int32_t (*)(platform::ModuleHandle module, int templateId, void* owner,
                                      const std::string& path);

// The facts of a versus game (Skarn, sundrel): the record at the start of a ".rep" replay
// decides and is shown, the version column comes from the table beside the plug-in by the
// file's date (path form only), and the edit dialog is the game's record editor.
struct VersusTraits {
    RecordTest identify;
    RecordRow row;
    RecordDetails details;
    RecordEditor edit;
    std::string_view versionFile;  // the version table's file, beside the plug-in file
    bool deletesZeroByteReplays;   // under the ZeroDelete setting
};

// A plug-in's family, said once: the exports visit it where they dispatch.
using FamilyTraits = std::variant<UserBlockTraits, VersusTraits>;

struct PluginDescriptor {
    std::int32_t revision;
    std::array<std::string_view, 4> info;  // about text, game title, file pattern, file-type description
    std::span<const ColumnEntry> columns;
    std::uint32_t identifyBytes;  // leading bytes that IsSupported reads and tests
    bool usesHostDirectory;  // makes the host's directory current at the first call that loads the settings and bases relative settings paths on it
    SettingsTable settings;
    FamilyTraits family;
    DialogLayout dialogs;
};

// The descriptor of the plug-in this library is built for.
const PluginDescriptor& ThisPlugin();

}  // namespace pellan
