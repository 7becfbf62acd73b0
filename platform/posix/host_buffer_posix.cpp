// Host buffers on Linux: calloc, which the host frees with free.
#include <cstdlib>

#include "platform/host_buffer.h"

namespace pellan::platform {

char* AllocateHostBuffer(std::size_t size) { return static_cast<char*>(std::calloc(size ? size : 1, 1)); }
void FreeHostBuffer(char* buffer) { std::free(buffer); }

}  // namespace pellan::platform
