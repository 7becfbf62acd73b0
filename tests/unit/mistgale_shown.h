#pragma once
// What sundrel shows of a replay's bytes, for the tests of the Mistgale code: decoded through
// the byte source as the exports decode it, nothing when the bytes do not decode.
#include <optional>
#include <string>

#include "util/byte_source.h"
#include "mistgale/mistgale_record.h"
#include "mistgale/mistgale_show.h"

namespace pellan {

inline FieldValues<MistgaleField> RowOf(ByteView bytes, const MistgaleShowContext& context) {
    std::optional<MistgaleReplay> replay = DecodeMistgaleReplay(MemorySource(bytes));
    return replay ? MistgaleRowValues(*replay, context) : FieldValues<MistgaleField>();
}

inline std::string DetailsOf(ByteView bytes, const MistgaleShowContext& context) {
    std::optional<MistgaleReplay> replay = DecodeMistgaleReplay(MemorySource(bytes));
    return replay ? MistgaleDetailsText(*replay, context) : std::string();
}

}  // namespace pellan
