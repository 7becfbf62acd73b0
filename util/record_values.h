#pragma once
// The values a reader finds for a row, by field. Each kind of record names its fields in an
// enum that ends in Count (a summary reader's, a versus record's); the plug-in's column table
// says which column shows each field, and the frame copies the values there. A later value of
// a field replaces an earlier one; a field with no value leaves its column empty.
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>

namespace pellan {

template <typename Field>
concept RecordField = std::is_enum_v<Field> && requires { Field::Count; };

template <RecordField Field>
inline constexpr std::size_t kFieldCount = std::size_t(Field::Count);

// What a reader fills: text by field of its record kind.
template <RecordField Field>
using FieldValues = std::map<Field, std::string>;

// The same values as the frame holds them, by the fields' enum values (as the column tables
// hold them), whatever the record kind.
using RecordValues = std::map<std::size_t, std::string>;

template <RecordField Field>
RecordValues ByIndex(FieldValues<Field> values) {
    RecordValues byIndex;
    for (auto& [field, value] : values) byIndex.emplace(std::size_t(field), std::move(value));
    return byIndex;
}

}  // namespace pellan
