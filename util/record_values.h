#pragma once
// The values a reader finds for a row, by field. Each kind of record names its fields in an
// enum that ends in Count (a summary reader's, a versus record's); the plug-in's column table
// says which column shows each field, and the frame copies the values there. A later value of
// a field replaces an earlier one; a field with no value leaves its column empty.
//
// Each field has a fixed slot of kKeptValueBytes in place, so that a row costs no heap: a row
// slot shows at most 511 bytes of a value, and where a longer text is cut (before a double-byte
// character that would not fit) is decided by its first 512 bytes alone, so keeping those
// gives the cell of the whole value.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace pellan {

template <typename Field>
concept RecordField = std::is_enum_v<Field> && requires { Field::Count; };

template <RecordField Field>
inline constexpr std::size_t kFieldCount = std::size_t(Field::Count);

// The bytes of a value that a field keeps: those of a row slot (kSlotSize).
inline constexpr std::size_t kKeptValueBytes = 512;
// The most fields a record kind has.
inline constexpr std::size_t kMostRecordFields = 16;

// The values of a row by the fields' enum values (as the column tables hold them), whatever
// the record kind. Nothing is zero-filled: only the bytes of the values set are written, and
// a copy copies only those.
class RecordValues {
public:
    RecordValues() = default;
    RecordValues(const RecordValues& other) { *this = other; }
    RecordValues& operator=(const RecordValues& other);

    // Keeps the first kKeptValueBytes of text (which may lie in this object's own slots).
    void Set(std::size_t field, std::string_view text);
    // Leaves field without a value.
    void Clear(std::size_t field) {
        if (field < kMostRecordFields) set_ &= ~(std::uint32_t(1) << field);
    }
    // The value of field; none when it has none.
    std::optional<std::string_view> Find(std::size_t field) const;
    bool operator==(const RecordValues& other) const;

private:
    struct Slot {
        std::uint16_t size;
        char bytes[kKeptValueBytes];
    };
    Slot slots_[kMostRecordFields];
    std::uint32_t set_ = 0;  // bit i: field i has a value
};

// What a reader fills: the values of its record kind's fields.
template <RecordField Field>
class FieldValues {
    static_assert(kFieldCount<Field> <= kMostRecordFields);

public:
    FieldValues() = default;
    FieldValues(std::initializer_list<std::pair<Field, std::string_view>> values) {
        for (const auto& [field, text] : values) Set(field, text);
    }
    void Set(Field field, std::string_view text) { values_.Set(std::size_t(field), text); }
    void Clear(Field field) { values_.Clear(std::size_t(field)); }
    std::optional<std::string_view> Find(Field field) const { return values_.Find(std::size_t(field)); }
    // The value of field, empty when it has none.
    std::string_view Text(Field field) const { return Find(field).value_or(std::string_view()); }
    const RecordValues& Values() const { return values_; }
    bool operator==(const FieldValues&) const = default;

private:
    RecordValues values_;
};

}  // namespace pellan
