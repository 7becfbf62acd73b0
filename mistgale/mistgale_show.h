#pragma once
// What sundrel shows of a Mistgale replay: the values of its row and its details text.
#include <cstddef>
#include <string>
#include <string_view>

#include "util/record_values.h"
#include "mistgale/mistgale_record.h"
#include "mistgale/mistgale_tables.h"

namespace pellan {

// The fields of sundrel's row that the record fills (the other columns are the host's): the
// replay number from the file name, the players and their cards, the duel's opponent and
// stage, the version of the file's date and the format.
enum class MistgaleField {
    Number, Player, Date, Difficulty, P1, P1Card1, P1Card2, P2, P2Card1, P2Card2, Stage, Version, Format, Count
};

// The labels of the two formats, shown in "リプレイ仕様".
std::string_view MistgaleFormatLabel(int format);

// Everything the record code needs besides the bytes. fileName is the replay's path, or empty
// when the host handed over the bytes: then the replay number and the version are left out.
// versionName is the version looked up for the file's date stamp; the caller supplies it.
struct MistgaleShowContext {
    const MistgaleTables& tables;
    MistgaleNameForm nameForm = MistgaleNameForm::Romanized;
    std::string_view fileName;
    std::string_view versionName;
};

// The row values of a decoded replay.
FieldValues<MistgaleField> MistgaleRowValues(const MistgaleReplay& replay, const MistgaleShowContext& context);

// The details text (Shift-JIS, lines ending in CR LF) of a decoded replay.
std::string MistgaleDetailsText(const MistgaleReplay& replay, const MistgaleShowContext& context);

}  // namespace pellan
