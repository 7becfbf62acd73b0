#include "versus/mistgale_image.h"

#include <algorithm>
#include <optional>

#include "util/byte_load.h"
#include "versus/mistgale_header.h"

namespace pellan {

namespace {

void StoreSlot(Bytes& image, std::size_t slot, std::uint32_t value) {
    StoreU32(image.data() + kMistgaleSlotsOffset + slot * kMistgaleSlotBytes, value);
}

}  // namespace

bool ReadMistgaleImage(std::uint32_t fileSize, const AppendReplayBytes& append, Bytes& image) {
    Bytes bytes;
    if (!append(0, std::min<std::uint32_t>(fileSize, kMistgaleTestBytes), bytes)) return false;
    std::optional<MistgaleHeader> header = ReadMistgaleHeader(ViewOf(bytes));
    if (header) {
        const std::size_t headerSize = header->HeaderSize();
        // The test keeps used slots rising, so the records inside the file come first and
        // every one after the first record past the end lies past the end as well. The slots
        // written stay small and rising, and the bytes the format test reads beyond the old
        // header (slots 7 to 9 of the new one) are untouched where the old format has them, so
        // the image tests as the same format with the same header.
        std::size_t slot = 0;
        std::uint32_t lastSlot = 0;  // the slot written (or kept) for the record before
        for (; slot < header->ListedStages(); ++slot) {
            std::uint64_t offset = std::uint64_t(headerSize) + header->slots[slot];
            if (offset + kMistgaleRecordReadBytes > fileSize) break;
            lastSlot = header->slots[slot];
            if (offset + kMistgaleRecordReadBytes <= bytes.size()) continue;  // within the first 60 bytes
            lastSlot = std::uint32_t(bytes.size() - headerSize);
            if (!append(std::uint32_t(offset), kMistgaleRecordReadBytes, bytes)) return false;
            StoreSlot(bytes, slot, lastSlot);
        }
        // Past the end: the first such record ends at least a byte past the image, each next
        // one a byte further. Slot 0 stays 0 (its record then starts at the end of the image).
        const std::int64_t firstPastEnd =
            std::int64_t(bytes.size()) - std::int64_t(headerSize) - std::int64_t(kMistgaleRecordReadBytes) + 1;
        for (; slot < header->ListedStages(); ++slot) {
            if (slot > 0) lastSlot = std::uint32_t(std::max<std::int64_t>(lastSlot + 1, firstPastEnd));
            StoreSlot(bytes, slot, lastSlot);
        }
    }
    image.swap(bytes);
    return true;
}

}  // namespace pellan
