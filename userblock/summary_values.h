#pragma once
// The keys a summary reader looks for; what it finds goes into its FieldValues.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "contract/host_contract.h"
#include "util/record_values.h"

namespace pellan {

// A key or label of a summary text and the field its value fills.
template <RecordField Field>
struct SummaryKey {
    std::string_view key;
    Field field;
};

// The fields a key table fills, in its order.
template <RecordField Field, std::size_t N>
constexpr std::array<Field, N> FieldsOf(const SummaryKey<Field> (&keys)[N]) {
    std::array<Field, N> fields{};
    for (std::size_t i = 0; i < N; ++i) fields[i] = keys[i].field;
    return fields;
}

// What a reader keeps of a value it shows: its first kSlotSize bytes. A slot shows at most
// 511 of them, and where a longer text is cut (before a double-byte character that would not
// fit) is decided by those 511 bytes alone, so the slot is the same as for the whole value,
// while a summary of one huge line is not copied whole. A field's slot keeps exactly these.
static_assert(kKeptValueBytes == kSlotSize);
inline std::string_view KeptValue(std::string_view value) { return value.substr(0, kSlotSize); }

}  // namespace pellan
