#pragma once
// A file's new contents as a list of pieces: ranges kept from the file it replaces and bytes of
// its own. An edit is computed as such a list over the open replay, so that no edit holds the
// replay whole; the platform's one save, platform::RewriteReplayFile, writes the list.
#include <cstdint>
#include <span>
#include <vector>

#include "util/byte_source.h"
#include "util/byte_view.h"

namespace pellan {

struct FilePiece {
    Bytes bytes;                     // new bytes, when not fromSource
    std::uint64_t sourceOffset = 0;  // the kept range of the source, when fromSource
    std::uint64_t sourceSize = 0;
    bool fromSource = false;

    std::uint64_t Size() const { return fromSource ? sourceSize : bytes.size(); }
};

class PieceList {
public:
    // The source of sourceSize bytes as it is.
    static PieceList Unchanged(std::uint64_t sourceSize);

    // Appends size bytes of the source from offset (nothing for size 0).
    void Keep(std::uint64_t offset, std::uint64_t size);
    void Add(ByteView bytes);
    // Writes bytes over the new contents from offset, which with them must lie inside Size();
    // false, with the list unchanged, when they do not.
    bool Overwrite(std::uint64_t offset, ByteView bytes);

    std::uint64_t Size() const;
    std::span<const FilePiece> Pieces() const { return pieces_; }

private:
    std::vector<FilePiece> pieces_;
};

// The new contents that pieces describe over source, read by offset like any replay: a format
// decodes an edited file with the code that decodes a stored one, before anything is written.
class EditedSource final : public ByteSource {
public:
    EditedSource(const ByteSource& source, const PieceList& pieces);

private:
    bool ReadInside(std::uint64_t offset, void* out, std::uint32_t count) const override;

    const ByteSource& source_;
    const PieceList& pieces_;
};

}  // namespace pellan
