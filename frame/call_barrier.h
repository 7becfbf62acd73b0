#pragma once
// The one barrier between the plug-in and its host. Nothing may leave an export, a dialog
// procedure or the entry point: an exception (a failed allocation, most of all) is turned here
// into the answer the interface has for "could not do it", instead of unwinding into the host,
// whose runtime would end the process.
#include <cstdint>
#include <utility>

#include "contract/host_contract.h"
#include "platform/host_buffer.h"

namespace pellan {

// Runs call and gives its result, or failed when it throws.
template <class Call>
auto CallOrAnswer(decltype(std::declval<Call>()()) failed, Call&& call) noexcept {
    try {
        return call();
    } catch (...) {
        return failed;
    }
}

// A data export, which hands the host a buffer through out. call(buffer) fills a buffer of the
// barrier's own (null when the host gave no out), so that a buffer allocated before a later
// step throws is freed here and never reaches the host. The host's out receives the buffer
// with 0, and null with 4 (also when the call threw); with 1 and 2 it is not touched.
template <class Call>
std::int32_t CallWithHostBuffer(char** out, Call&& call) noexcept {
    char* buffer = nullptr;
    std::int32_t code = kNoMemory;
    try {
        code = call(out != nullptr ? &buffer : nullptr);
    } catch (...) {
        code = kNoMemory;
    }
    if (code != kDone) {
        platform::FreeHostBuffer(buffer);
        buffer = nullptr;
    }
    if (out != nullptr && (code == kDone || code == kNoMemory)) *out = buffer;
    return code;
}

}  // namespace pellan
