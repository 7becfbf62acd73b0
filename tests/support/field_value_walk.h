#pragma once
// The values of a reader's fields as the tests walk them: visit(field, value) for each field
// with a value, in the enum's order, and how many fields have one.
#include <cstddef>
#include <string_view>

#include "util/record_values.h"

namespace pellan::testing {

template <RecordField Field, typename Visit>
void ForEachValue(const FieldValues<Field>& values, Visit&& visit) {
    for (std::size_t i = 0; i < kFieldCount<Field>; ++i)
        if (const auto value = values.Find(Field(i))) visit(Field(i), *value);
}

template <RecordField Field>
std::size_t ValueCount(const FieldValues<Field>& values) {
    std::size_t count = 0;
    ForEachValue(values, [&](Field, std::string_view) { ++count; });
    return count;
}

}  // namespace pellan::testing
