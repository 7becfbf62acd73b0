#pragma once
// Buffers handed to the host: zero-filled, owned by the host from then on (LocalAlloc with
// LMEM_ZEROINIT on Windows, calloc on Linux, which the host frees with free).
#include <cstddef>

namespace pellan::platform {

// A zero-filled buffer of size bytes (at least one); null when no memory is left.
char* AllocateHostBuffer(std::size_t size);
// Frees a buffer of AllocateHostBuffer that never reached the host; null is ignored.
void FreeHostBuffer(char* buffer);

}  // namespace pellan::platform
