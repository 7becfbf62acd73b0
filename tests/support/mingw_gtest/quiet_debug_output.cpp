// GoogleTest copies every failure and skip message to OutputDebugStringA for a debugger. Under
// wine32 on qemu-i386 user emulation that call never returns: wine raises an exception there and
// handles it itself, and resuming after the handler faults under the emulator. The 32-bit
// Windows test programs therefore send those copies nowhere: this import slot, defined here,
// takes the place of kernel32's. Standard output keeps every message.
#include <windows.h>

namespace {
void WINAPI IgnoreDebugString(LPCSTR) {}
}  // namespace

extern "C" void(WINAPI* const pellan_output_debug_string_slot)(LPCSTR) __asm__("__imp__OutputDebugStringA@4");
void(WINAPI* const pellan_output_debug_string_slot)(LPCSTR) = IgnoreDebugString;
