#pragma once
// Writing a file's new contents from its pieces, the same on both systems: new bytes as they
// are, kept ranges of the open original copied in chunks, so the body is never held whole.
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace pellan::platform {

inline constexpr std::uint32_t kCopyChunk = 64 * 1024;

// What a replace must hold to: the file it replaces must still be `expected` (when given) just
// before the step that replaces it, and the new file takes the last-write time of the file it
// replaces when `time` says so.
struct ReplaceRules {
    const FileIdentity* expected = nullptr;
    KeptTime time = KeptTime::Now;
};

// The replace of each system (posix/save_posix.cpp, win32/save_win32.cpp) behind
// ReplaceFileContents and RewriteReplayFile: the pieces written to a temporary file beside path,
// which then replaces it in one step; source, when given, is closed once its pieces are copied.
SaveOutcome ReplaceWithPieces(const std::string& path, FileReader* source, const PieceList& pieces,
                              const ReplaceRules& rules);

#ifdef _WIN32
// The replace where ReplaceFileA fails: the finished temporary file moved over path with
// MoveFileExA, after it took path's attributes (a missing path: normal ones), so that the
// replay is not left with the temporary file's hidden attribute. False when it could not be moved.
bool MoveTempIntoPlace(const std::string& temp, const std::string& path);
#endif

// writeAll(data, size) writes every byte or gives false; chunk is the caller's buffer of
// kCopyChunk bytes, allocated before the temporary file exists. A kept piece without a source fails.
template <class WriteAll>
bool WritePieces(WriteAll writeAll, const FileReader* source, const PieceList& pieces, std::uint8_t* chunk) {
    for (const FilePiece& piece : pieces.Pieces()) {
        if (!piece.fromSource) {
            if (!writeAll(piece.bytes.data(), piece.bytes.size())) return false;
            continue;
        }
        if (source == nullptr) return false;
        for (std::uint64_t offset = piece.sourceOffset, left = piece.sourceSize; left > 0;) {
            const std::uint32_t n = left < kCopyChunk ? std::uint32_t(left) : kCopyChunk;
            if (!source->ReadAt(offset, chunk, n) || !writeAll(chunk, n)) return false;
            offset += n;
            left -= n;
        }
    }
    return true;
}

}  // namespace pellan::platform
