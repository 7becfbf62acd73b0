// What files.h does the same way on every system, built on the calls of file_handle.h and
// file_pieces.h (posix/files_posix.cpp, win32/files_win32.cpp).
#include "platform/files.h"

#include <algorithm>
#include <cstring>

#include "platform/file_handle.h"
#include "platform/file_pieces.h"

namespace pellan::platform {

FileReader::~FileReader() { Close(); }

void FileReader::Close() {
    if (handle_ != file_handle::kNoHandle) file_handle::Close(handle_);
    handle_ = file_handle::kNoHandle;
    aheadSize_ = 0;
}

bool FileReader::IsOpen() const { return handle_ != file_handle::kNoHandle; }

std::optional<CalendarDate> FileReader::LastWriteDate() const { return file_handle::CalendarDateOf(lastWriteStamp_); }

bool FileReader::Open(const char* path, std::uint32_t readAhead) {
    if (IsOpen()) return false;
    file_handle::OpenedFile opened;
    handle_ = file_handle::OpenForReading(path, opened);
    if (!IsOpen()) return false;
    SetSize(opened.size);
    lastWriteStamp_ = opened.lastWriteStamp;
    identity_ = opened.identity;
    // Never past the size: a file that says it is empty (procfs, a file being created) is not
    // read at all.
    const std::uint32_t count = std::uint32_t(std::min<std::uint64_t>({readAhead, kReadAheadBytes, opened.size}));
    // aheadSize_ is still 0 here, so this reads from the file, as often as a short read needs.
    if (count > 0 && !ReadInside(0, ahead_.data(), count)) {
        Close();
        return false;
    }
    aheadSize_ = count;
    return true;
}

bool FileReader::ReadInside(std::uint64_t offset, void* out, std::uint32_t count) const {
    if (offset + count <= aheadSize_) {
        std::memcpy(out, ahead_.data() + offset, count);
        return true;
    }
    if (!IsOpen()) return false;
    auto* at = static_cast<std::uint8_t*>(out);
    while (count > 0) {
        std::int64_t n = file_handle::ReadSome(handle_, offset, at, count);
        if (n <= 0) return false;  // the file ended before its size, or the read failed
        at += n;
        offset += std::uint64_t(n);
        count -= std::uint32_t(n);
    }
    return true;
}

const std::uint8_t* FileReader::HeldInside(std::uint64_t offset, std::uint32_t count) const {
    return offset + count <= aheadSize_ ? ahead_.data() + offset : nullptr;
}

bool FileReader::AppendRange(std::uint64_t offset, std::uint32_t count, Bytes& out) const {
    if (!Holds(offset, count)) return false;  // checked before anything is allocated
    const std::size_t before = out.size();
    if (count > out.max_size() - before) return false;  // more than this system can hold
    out.resize(before + count);
    if (ReadAt(offset, out.data() + before, count)) return true;
    out.resize(before);
    return false;
}

bool ReplaceFileContents(const std::string& path, FileReader* source, const PieceList& pieces) {
    return ReplaceWithPieces(path, source, pieces, ReplaceRules{}) == SaveOutcome::Saved;
}

SaveOutcome RewriteReplayFile(const std::string& path, FileReader& source, const PieceList& pieces, KeptTime time) {
    // Checked before anything is written: the user saw this file, and no other may be replaced
    // with an edit of it.
    const FileIdentity& opened = source.Identity();
    if (!source.IsOpen() || IdentityOf(path) != opened) return SaveOutcome::ChangedMeanwhile;
    if (!CanOpenForWriting(path)) return SaveOutcome::Failed;
    return ReplaceWithPieces(path, &source, pieces, ReplaceRules{&opened, time});
}

std::optional<CalendarDate> LastWriteDateUtc(const FileReader& open) {
    return open.IsOpen() ? open.LastWriteDate() : std::nullopt;
}

bool ReadWholeFile(const std::string& path, Bytes& out, std::uint64_t largest) {
    FileReader file;
    if (!file.Open(path, 0) || file.Size() == 0 || file.Size() > std::min(largest, kLargestReplay)) return false;
    Bytes bytes;
    if (!file.AppendRange(0, std::uint32_t(file.Size()), bytes)) return false;
    out.swap(bytes);
    return true;
}

}  // namespace pellan::platform
