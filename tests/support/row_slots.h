#pragma once
// Reading what a plug-in handed over: zero runs in a buffer and the text of one 512-byte slot of
// a row, for the export suites and the unit tests alike.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "contract/host_contract.h"

namespace pellan::testing {

// True when bytes [from, to) of the buffer are all zero.
inline bool AllZero(const char* buffer, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (buffer[i] != 0) return false;
    return true;
}

// The text of one 512-byte slot of a row: at most 511 bytes, zero behind it.
inline std::string SlotText(const char* row, std::size_t slot) {
    const char* at = row + slot * kSlotSize;
    std::size_t length = strnlen(at, kSlotSize);
    EXPECT_LT(length, kSlotSize) << "slot " << slot << " has no NUL";
    EXPECT_TRUE(AllZero(at, length, kSlotSize)) << "slot " << slot << " is not zero behind its text";
    return std::string(at, length);
}

}  // namespace pellan::testing
