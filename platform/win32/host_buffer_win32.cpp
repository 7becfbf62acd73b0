// Host buffers on Windows: LocalAlloc with LMEM_ZEROINIT, which the host frees with LocalFree.
#include <windows.h>

#include "platform/host_buffer.h"

namespace pellan::platform {

char* AllocateHostBuffer(std::size_t size) {
    return static_cast<char*>(LocalAlloc(LMEM_ZEROINIT, size ? size : 1));
}

void FreeHostBuffer(char* buffer) {
    if (buffer != nullptr) LocalFree(buffer);
}

}  // namespace pellan::platform
