/*
 * Builds a file's new contents as an ordered list of kept source ranges and owned byte pieces, and
 * reads those contents back by offset. Overwrite rebuilds the list, splitting only the pieces its
 * range touches. EditedSource walks the same pieces in order, reading kept ranges from the source
 * and copying owned bytes, so the source and the list it was given must outlive it.
 */
#include "util/piece_list.h"

#include <algorithm>
#include <cstring>

namespace pellan {

PieceList PieceList::Unchanged(std::uint64_t sourceSize) {
    PieceList list;
    list.Keep(0, sourceSize);
    return list;
}

void PieceList::Keep(std::uint64_t offset, std::uint64_t size) {
    // Empty ranges are dropped here and in Add, so no piece has size zero.
    if (size == 0) return;
    FilePiece piece;
    piece.fromSource = true;
    piece.sourceOffset = offset;
    piece.sourceSize = size;
    pieces_.push_back(std::move(piece));
}

void PieceList::Add(ByteView bytes) {
    if (bytes.empty()) return;
    FilePiece piece;
    piece.bytes.assign(bytes.begin(), bytes.end());
    pieces_.push_back(std::move(piece));
}

std::uint64_t PieceList::Size() const {
    std::uint64_t size = 0;
    for (const FilePiece& piece : pieces_) size += piece.Size();
    return size;
}

bool PieceList::Overwrite(std::uint64_t offset, ByteView bytes) {
    const std::uint64_t size = Size();
    // Written so that no sum can wrap; on false, pieces_ is untouched since the result is only
    // swapped in at the end.
    if (offset > size || bytes.size() > size - offset) return false;
    const std::uint64_t end = offset + bytes.size();
    // Each piece that the range touches is split into what lies before it, the part of the new
    // bytes over it, and what lies after; pieces outside the range are taken as they are.
    PieceList result;
    std::uint64_t at = 0;
    for (const FilePiece& piece : pieces_) {
        const std::uint64_t pieceEnd = at + piece.Size();
        if (pieceEnd <= offset || at >= end) {
            result.pieces_.push_back(piece);
            at = pieceEnd;
            continue;
        }
        // Example: a piece at 10..20 and a range 15..30 give a kept 10..15, then bytes 0..5 of the
        // new bytes, and nothing after, since to equals pieceEnd and empty parts are dropped.
        const std::uint64_t from = std::max(at, offset), to = std::min(pieceEnd, end);
        auto keepPart = [&](std::uint64_t partFrom, std::uint64_t partTo) {
            if (piece.fromSource)
                result.Keep(piece.sourceOffset + (partFrom - at), partTo - partFrom);
            else
                result.Add(ByteView(piece.bytes).subspan(std::size_t(partFrom - at), std::size_t(partTo - partFrom)));
        };
        keepPart(at, from);
        result.Add(bytes.subspan(std::size_t(from - offset), std::size_t(to - from)));
        keepPart(to, pieceEnd);
        at = pieceEnd;
    }
    pieces_ = std::move(result.pieces_);
    return true;
}

EditedSource::EditedSource(const ByteSource& source, const PieceList& pieces) : source_(source), pieces_(pieces) {
    SetSize(pieces.Size());
}

bool EditedSource::ReadInside(std::uint64_t offset, void* out, std::uint32_t count) const {
    auto* to = static_cast<std::uint8_t*>(out);
    std::uint64_t at = 0;
    for (const FilePiece& piece : pieces_.Pieces()) {
        const std::uint64_t pieceEnd = at + piece.Size();
        // Pieces ending at or before offset are passed by; a read that crosses a boundary takes n
        // bytes from each piece in turn until count reaches zero.
        if (count > 0 && offset < pieceEnd) {
            const std::uint64_t inside = offset - at;
            const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(count, pieceEnd - offset));
            if (piece.fromSource) {
                // The source's own Failed() then records the failure, and the base ReadAt of this
                // source marks it failed as well.
                if (!source_.ReadAt(piece.sourceOffset + inside, to, n)) return false;
            } else {
                std::memcpy(to, piece.bytes.data() + inside, n);
            }
            to += n;
            offset += n;
            count -= n;
        }
        at = pieceEnd;
    }
    return count == 0;
}

}  // namespace pellan
