#pragma once
// Files: reading a replay through one open, reading a whole file, the one safe replace that
// every save goes through, and the deletion of unused empty replays.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dates.h"
#include "util/byte_source.h"
#include "util/byte_view.h"
#include "util/piece_list.h"

namespace pellan::platform {

// How long an empty file must have gone without a write before it counts as one that nobody is
// about to fill.
inline constexpr int kUnusedFileQuietSeconds = 10;
// Deletes path only when all of this holds, and keeps it otherwise: the name itself (not a
// symbolic link) names a regular file of length 0 and is its only name (no hard link); no other
// program has the file open (Linux: a write lease is granted; Windows: an open with read
// sharing only succeeds); it was last written at least kUnusedFileQuietSeconds ago; and the
// name still names that same file when it is removed. On Linux the file is moved aside under
// the lease and deleted only when no other program has tried to open it meanwhile; otherwise it
// goes back under its name. A link, pipe, socket, device or folder is never deleted, nor is a
// file that cannot be checked. True when the file was deleted.
bool DeleteUnusedEmptyFile(const std::string& path);

// Which file a name stood for when it was opened, and its state then: the file itself (device
// and inode on Linux, volume serial number and file index on Windows), its size and its last
// write to the system's precision. Another file renamed into place differs in the first two,
// one rewritten in place in the last two, so a save that still finds the same identity under
// the name replaces the replay the user saw.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t lastWrite = 0;  // nanoseconds since 1970 (Linux), 100-ns ticks since 1601 (Windows)

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file that path names now (through a symbolic link, as an open follows
// it); none when it cannot be learnt. On Windows the open it needs asks for the attributes
// only, so it never keeps another program from opening the file.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// What a path-form export reads ahead when it opens a replay: one page, which holds the whole of
// a small replay, so that one read serves every part of it.
inline constexpr std::uint32_t kReadAheadBytes = 4096;

// One regular file open for reading, read by offset through the one handle, so that a call
// opens the file once however many parts it reads. Its size is the one learnt at the open: a
// file that is cut short afterwards fails the reads past its new end (Failed()).
class FileReader final : public ByteSource {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens a regular file without waiting on it, learns its size and last-write date from the
    // handle, and reads up to readAhead leading bytes (at most kReadAheadBytes, never past the
    // size) in the same go. A pipe, a socket, a device or a folder, also behind a symbolic link,
    // is refused: nothing of it is read. An empty file opens with size 0.
    bool Open(const char* path, std::uint32_t readAhead = kReadAheadBytes);
    bool Open(const std::string& path, std::uint32_t readAhead = kReadAheadBytes) { return Open(path.c_str(), readAhead); }
    void Close();
    bool IsOpen() const;
    // The date of the last write in UTC, as the open learnt it; none when it cannot be said.
    std::optional<CalendarDate> LastWriteDate() const;
    // The last write as the system stamps it: seconds since 1970 (Linux), file time (Windows).
    std::int64_t LastWriteStamp() const { return lastWriteStamp_; }
    // The file the open found, as it was then.
    const FileIdentity& Identity() const { return identity_; }
    // The bytes from offset to offset + count appended to out; out keeps its size on failure.
    bool AppendRange(std::uint64_t offset, std::uint32_t count, Bytes& out) const;

private:
    bool ReadInside(std::uint64_t offset, void* out, std::uint32_t count) const override;
    const std::uint8_t* HeldInside(std::uint64_t offset, std::uint32_t count) const override;

    std::intptr_t handle_ = -1;
    std::int64_t lastWriteStamp_ = 0;  // as the system gave it at the open (file_handle::OpenedFile)
    FileIdentity identity_;
    // The leading bytes read ahead, in the reader itself: no allocation per call.
    std::array<std::uint8_t, kReadAheadBytes> ahead_;
    std::uint32_t aheadSize_ = 0;
};

// Sizes a plug-in reads as a whole replay: below 4 GiB, as the host's 32-bit sizes are.
inline constexpr std::uint64_t kLargestReplay = 0xFFFFFFFEull;

// Whether the file may be opened for writing now (not read-only, not locked); opens nothing
// for longer than the test and changes no byte.
bool CanOpenForWriting(const std::string& path);
// Writes the new contents to a temporary file in the same folder, flushes it, and replaces path
// with it in one step. The kept ranges of pieces are copied from source, which must be open on
// path (null when there are none), in chunks, never held whole; source is closed once they are
// copied (Windows replaces no file that is open without delete sharing). On failure the
// original keeps every byte and the temporary file is removed; where a failed Windows replace
// left no file under the name that nothing could put back, the old bytes stay under the
// backup's name and the new ones under the temporary file's, both named as a save's leftovers. The file keeps its mode, owner
// and group (or the save fails) and its attributes; a symbolic link keeps pointing at its
// target, which receives the bytes. A file another program holds open is retried for about a
// second. Hard links to the old file keep the old bytes.
bool ReplaceFileContents(const std::string& path, FileReader* source, const PieceList& pieces);

// How a replay's save ended.
enum class SaveOutcome {
    Saved,
    // Another file stands under the name, or the file was rewritten, since the replay was
    // opened: nothing was written, and whatever stands under the name keeps every byte.
    ChangedMeanwhile,
    // Not saved (read-only, locked, no room, a failed write): the replay keeps every byte.
    Failed,
    // Not saved because the temporary file's path beside the replay is longer than the system
    // takes (on Windows MAX_PATH for the ANSI calls, on Linux PATH_MAX or NAME_MAX): the
    // replay keeps every byte; a shorter folder or name lets it be saved.
    PathTooLong,
};

// What a replay's save keeps of the file it replaces.
enum class KeptTime {
    Now,            // the new file is written now, and its last write says so
    LastWriteTime,  // the new file keeps the replay's last-write time (a versus replay's version)
};

// The one way a replay is rewritten, with pieces over source, which the edit opened on path and
// decoded: only while path still names the file source opened, unchanged (checked first and
// again just before the replace), and may be opened for writing now (a read-only or locked
// replay still fails as the user expects); then replaced in one step.
SaveOutcome RewriteReplayFile(const std::string& path, FileReader& source, const PieceList& pieces, KeptTime time);

// Reads a whole file into out. A missing file, a folder or any other file that is not regular,
// an empty or unopenable file and one larger than largest bytes fails (the size is taken from
// the open file, before anything is read or allocated), and so does a read that returns fewer
// bytes than the file had: a short read is never a zero-filled image. On failure out is
// unchanged.
bool ReadWholeFile(const std::string& path, Bytes& out, std::uint64_t largest = kLargestReplay);

}  // namespace pellan::platform
