#include "tests/faults/failing_allocator.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// The allocator underneath: AddressSanitizer's where it runs (so that it still sees every block
// and finds every leak), else the C library's own entry points.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __interceptor_malloc(std::size_t size) __attribute__((weak));
void* __interceptor_calloc(std::size_t count, std::size_t size) __attribute__((weak));
void* __interceptor_realloc(void* block, std::size_t size) __attribute__((weak));
}

namespace pellan::testing::allocations {

namespace {

// One thread asks at a time: the tests call the plug-ins from the main thread only.
std::int64_t gFailAt = 0;  // 0: never
std::int64_t gCount = 0;
bool gFailed = false;

// Counts one allocation; true when it is the one to fail.
bool ShouldFail() {
    if (gFailAt == 0) return false;
    if (++gCount != gFailAt) return false;
    gFailed = true;
    errno = ENOMEM;
    return true;
}

}  // namespace

void FailAt(std::int64_t failAt) {
    gCount = 0;
    gFailed = false;
    gFailAt = failAt;
}

std::int64_t Stop() {
    gFailAt = 0;
    return gCount;
}

bool Failed() { return gFailed; }

}  // namespace pellan::testing::allocations

using pellan::testing::allocations::ShouldFail;

extern "C" void* malloc(std::size_t size) {
    if (ShouldFail()) return nullptr;
    return __interceptor_malloc ? __interceptor_malloc(size) : __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    if (ShouldFail()) return nullptr;
    return __interceptor_calloc ? __interceptor_calloc(count, size) : __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size) {
    if (ShouldFail()) return nullptr;
    return __interceptor_realloc ? __interceptor_realloc(block, size) : __libc_realloc(block, size);
}

// operator new on top of the malloc above, so that each allocation is counted once.
namespace {
void* NewBlock(std::size_t size) {
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return NewBlock(size); }
void* operator new[](std::size_t size) { return NewBlock(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
