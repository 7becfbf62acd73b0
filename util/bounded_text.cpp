/*
 * Writes text behind what a fixed buffer already holds, cut by CutToBytes to fit, always ending in
 * a NUL.
 */
#include "util/bounded_text.h"

#include <cstring>

#include "util/sjis.h"

namespace pellan {

void CopyOrAppend(char* out, std::size_t capacity, std::string_view text) {
    if (out == nullptr || capacity == 0) return;
    std::size_t used = strnlen(out, capacity - 1);
    // Text stops at its first NUL; with capacity 8 and 5 bytes used, 2 bytes fit.
    std::string_view fitting = CutToBytes(text.substr(0, text.find('\0')), capacity - 1 - used);
    std::memcpy(out + used, fitting.data(), fitting.size());
    out[used + fitting.size()] = '\0';
}

}  // namespace pellan
