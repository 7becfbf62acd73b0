/*
 * Keeps each field's value in a fixed slot in place, with a bit mask saying which slots hold a
 * value. Copying, lookup and comparison all go by that mask, so the bytes of slots without a value
 * are never read.
 */
#include "util/record_values.h"

#include <cstring>

namespace pellan {

RecordValues& RecordValues::operator=(const RecordValues& other) {
    if (this == &other) return *this;
    set_ = other.set_;
    for (std::size_t field = 0; field < kMostRecordFields; ++field) {
        // Only slots marked in the mask are copied; the bytes of other slots stay unwritten and
        // are never looked at.
        if ((set_ >> field & 1u) == 0) continue;
        slots_[field].size = other.slots_[field].size;
        std::memcpy(slots_[field].bytes, other.slots_[field].bytes, other.slots_[field].size);
    }
    return *this;
}

void RecordValues::Set(std::size_t field, std::string_view text) {
    if (field >= kMostRecordFields) return;
    Slot& slot = slots_[field];
    // A 600-byte text keeps its first 512 bytes, which fit the 16-bit size.
    const std::size_t size = text.size() < kKeptValueBytes ? text.size() : kKeptValueBytes;
    if (size != 0) std::memmove(slot.bytes, text.data(), size);  // text may be this slot's own value
    slot.size = std::uint16_t(size);
    set_ |= 1u << field;
}

std::optional<std::string_view> RecordValues::Find(std::size_t field) const {
    if (field >= kMostRecordFields || (set_ >> field & 1u) == 0) return std::nullopt;
    return std::string_view(slots_[field].bytes, slots_[field].size);
}

bool RecordValues::operator==(const RecordValues& other) const {
    if (set_ != other.set_) return false;
    for (std::size_t field = 0; field < kMostRecordFields; ++field)
        if (Find(field) != other.Find(field)) return false;
    return true;
}

}  // namespace pellan
