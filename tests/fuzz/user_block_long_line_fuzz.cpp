// Fuzz target: any bytes, stretched into long runs, as the text of a summary block. Each reader
// must find the same values in the lines read through the window, where a line longer than a
// window is kept only as far as its reader looks, as in the lines of the whole text. A run of
// this target reads lines of about a window and a quarter, so it is given fewer runs than
// user_block_fuzz.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/fuzz/summary_readings.h"
#include "userblock/block_window.h"
#include "userblock/summary_lines.h"
#include "util/byte_source.h"

using namespace pellan;

namespace {

// The bytes as a summary text with long runs: 0x01, n and c stand for n * 512 + 1 copies of c,
// so that runs of separators and items around what a long line keeps of them (513 bytes) and
// lines longer than a window come from a short input. Stretching stops a little beyond one
// window, which is as long as a line needs to be read in parts, so that a run stays quick.
std::string Stretched(std::string_view bytes) {
    constexpr std::size_t kMostStretched = BlockWindow::kWindowBytes + 16 * 1024;
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x01' && i + 2 < bytes.size() && text.size() < kMostStretched) {
            text.append(std::size_t(static_cast<std::uint8_t>(bytes[i + 1])) * 512 + 1, bytes[i + 2]);
            i += 2;
        } else {
            text += bytes[i];
        }
    }
    return text;
}

// Each reader finds the same values in the stretched text read through the window (as the
// body of a block that starts at offset 0) as in its whole text up to its first NUL.
void CompareStretched(std::string_view bytes, int nameBlt) {
    const std::string text = Stretched(bytes);
    const MemorySource source(ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    BlockWindow window(source);
    UserBlockPlace place;
    place.blockSize = std::uint32_t(text.size() + 12);
    place.heldBytes = std::uint32_t(text.size());
    const std::string_view whole = std::string_view(text).substr(0, text.find('\0'));
    if (fuzz::ReadSummaries(SummaryLines(window, place), nameBlt) != fuzz::ReadSummaries(SummaryLines(whole), nameBlt))
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the display mode (the label readers' NameBlt); the rest is the text.
    CompareStretched(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), data[0] % 3);
    return 0;
}
