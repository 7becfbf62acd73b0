#pragma once
// Field values as GoogleTest prints them in a failure: each field's number and value.
#include <ostream>

#include "tests/support/field_value_walk.h"
#include "util/record_values.h"

namespace pellan {

template <RecordField Field>
void PrintTo(const FieldValues<Field>& values, std::ostream* out) {
    *out << "{";
    testing::ForEachValue(values, [&](Field field, std::string_view value) { *out << " " << int(field) << ": \"" << value << "\""; });
    *out << " }";
}

}  // namespace pellan
