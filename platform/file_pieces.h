#pragma once
// Writing a file's new contents from its pieces, the same on both systems: bytes from memory as
// they are, ranges of the open original copied in chunks, so the body is never held whole.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace pellan::platform {

inline constexpr std::uint32_t kCopyChunk = 64 * 1024;

// The replace of each system (posix/files_posix.cpp, win32/files_win32.cpp) behind both
// ReplaceFileContents: the pieces written to a temporary file beside path, which then replaces
// it in one step; source, when given, is closed once its pieces are copied.
bool ReplaceWithPieces(const std::string& path, FileReader* source, std::span<const FilePiece> pieces);

// writeAll(data, size) writes every byte or gives false. A source piece without a source fails.
template <class WriteAll>
bool WritePieces(WriteAll writeAll, const FileReader* source, std::span<const FilePiece> pieces) {
    std::vector<std::uint8_t> chunk;
    for (const FilePiece& piece : pieces) {
        if (!piece.fromSource) {
            if (!writeAll(piece.bytes.data(), piece.bytes.size())) return false;
            continue;
        }
        if (source == nullptr) return false;
        chunk.resize(kCopyChunk);
        for (std::uint32_t offset = piece.sourceOffset, left = piece.sourceSize; left > 0;) {
            std::uint32_t n = left < kCopyChunk ? left : kCopyChunk;
            if (!source->ReadAt(offset, chunk.data(), n) || !writeAll(chunk.data(), n)) return false;
            offset += n;
            left -= n;
        }
    }
    return true;
}

}  // namespace pellan::platform
