#pragma once
// Allocations that fail on purpose: operator new and malloc, calloc and realloc of the whole
// test program (and so of every plug-in it loads) are replaced by versions that count the
// allocations made while armed and fail the one asked for, as a system out of memory does
// (malloc gives null, operator new throws std::bad_alloc).
#include <cstdint>

namespace pellan::testing::allocations {

// From now on the failAt-th allocation (from 1) fails, and only that one.
void FailAt(std::int64_t failAt);
// Stops failing; gives the number of allocations asked for since FailAt.
std::int64_t Stop();
// Whether the allocation that FailAt named was reached (and failed).
bool Failed();

}  // namespace pellan::testing::allocations
