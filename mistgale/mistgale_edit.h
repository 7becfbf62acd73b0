#pragma once
// Changes to a Mistgale replay as pure functions over its bytes: the edit dialog reads what it
// shows with ReadMistgaleEdit and turns the user's choices into the new contents with
// ApplyMistgaleEdit, as pieces over the replay; writing them is the caller's (through the one
// safe replace).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/byte_source.h"
#include "util/piece_list.h"
#include "mistgale/mistgale_record.h"

namespace pellan {

// The replay an edit works on: its header tested once (with the extension of fileName, when
// given) and its records decoded. None when replay is no Mistgale replay, or a read failed
// (replay.Failed() then says so). Everything below works on this one decoding.
std::optional<MistgaleReplay> DecodeMistgaleEdit(const ByteSource& replay, std::string_view fileName);

// The old format (48-byte header) rewritten in the new one (60 bytes): bytes 48 on move up by
// 12, the new slots 7 to 9 are zero and stageCount is cut to the 7 stages the old header could
// reach. The slots count from the end of the header, so they still find the same records.
// None unless header is an old-format one (of replay); the result always tests as the new format.
std::optional<PieceList> ConvertToNewFormat(const ByteSource& replay, const MistgaleHeader& header);

// What the dialog shows and lets the user change.
struct MistgaleEditView {
    std::string playerName;
    bool oldFormat = false;   // the conversion can be offered
    // The stage byte of each editable record: none for the story, else stageCount records
    // (at most 7 in the old format). -1 for a record that lies past the end of the data.
    std::vector<int> stages;
};

MistgaleEditView ShowMistgaleEdit(const MistgaleReplay& decoded);

struct MistgaleEdit {
    std::string playerName;   // as typed: encoded with EncodePlayerName
    std::vector<int> stages;  // one chosen stage per editable record, in record order
    bool convert = false;     // convert an old-format replay to the new format
};

// The replay (decoded from replay by DecodeMistgaleEdit) with the edit applied, or none when it
// cannot be applied as a whole: the name holds a character outside the alphabet, a stage has no
// name in stageNames, the edit has another number of stages than the replay has editable
// records, or one of those records lies past the end of the data. Nothing but the name bytes,
// the stage bytes of the edited records and, when converting, the header changes.
std::optional<PieceList> ApplyMistgaleEdit(const ByteSource& replay, const MistgaleReplay& decoded,
                                           const MistgaleEdit& edit, std::span<const std::string_view> stageNames);

// Converting a replay as the edit dialog saves it when the user checks only the conversion box:
// the replay's own name and stages applied with the conversion, so the name bytes after the end
// of the name become kMistgaleNameFill as the dialog writes them. A fault says what kept the
// dialog's save from it, and there are no pieces.
enum class MistgaleConversionFault {
    None,
    NotOldFormat,   // not an old-format replay (by its bytes or its file name)
    RecordPastEnd,  // an editable stage record lies past the end of the data
    UnnamedStage,   // an editable stage record holds a stage that has no name
    NotApplied,     // ApplyMistgaleEdit refused it for another reason (none is known)
};
struct MistgaleConversion {
    MistgaleConversionFault fault = MistgaleConversionFault::None;
    std::size_t record = 0;  // the stage record at fault, from 0
    PieceList pieces;
};
MistgaleConversion ConvertAsEdited(const ByteSource& replay, const MistgaleReplay& decoded,
                                   std::span<const std::string_view> stageNames);

}  // namespace pellan
