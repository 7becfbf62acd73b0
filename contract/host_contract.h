#pragma once
// What the host program and a plug-in agree on, with no code: the calling convention, the
// nine exports (names and types), their status values, the column record, the row slot and the
// end codes of the dialogs. The plug-ins' exports (plugins/exports.cpp) and the command-line
// host (host/) are both written against this header.
#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#define PELLAN_HOST_CALL __stdcall
#else
#define PELLAN_HOST_CALL
#endif

namespace pellan {

// The export names the host looks up (undecorated: the .def and version scripts list them too).
inline constexpr char kGetPluginRevisionName[] = "GetPluginRevision";
inline constexpr char kGetPluginInfoName[] = "GetPluginInfo";
inline constexpr char kGetColumnInfoName[] = "GetColumnInfo";
inline constexpr char kIsSupportedName[] = "IsSupported";
inline constexpr char kGetFileInfoListName[] = "GetFileInfoList";
inline constexpr char kGetFileInfoText1Name[] = "GetFileInfoText1";
inline constexpr char kGetFileInfoText2Name[] = "GetFileInfoText2";  // USER-block plug-ins only
inline constexpr char kEditDialogName[] = "EditDialog";
inline constexpr char kConfigDialogName[] = "ConfigDialog";

// The types the host calls the exports through. source is a NUL-terminated path (size 0) or
// the file's bytes (size of them); buffers handed out belong to the host.
using GetPluginRevisionFn = std::int32_t(PELLAN_HOST_CALL*)();
using GetPluginInfoFn = std::int32_t(PELLAN_HOST_CALL*)(std::int32_t index, char* buffer, std::uint32_t size);
using GetColumnInfoFn = std::int32_t(PELLAN_HOST_CALL*)(char** out);
using IsSupportedFn = std::int32_t(PELLAN_HOST_CALL*)(const void* source, std::uint32_t size);
using GetFileInfoListFn = std::int32_t(PELLAN_HOST_CALL*)(const void* source, std::uint32_t size, char** out);
using GetFileInfoText1Fn = GetFileInfoListFn;
using GetFileInfoText2Fn = GetFileInfoListFn;
using EditDialogFn = std::int32_t(PELLAN_HOST_CALL*)(void* owner, const char* path);
using ConfigDialogFn = std::int32_t(PELLAN_HOST_CALL*)(void* owner);
// The three data exports share one type.
using GetFileInfoFn = GetFileInfoListFn;

// Status codes of the exports.
enum Status : std::int32_t {
    kDone = 0,
    kNotSupported = 1,  // not this plug-in's file, or the wanted text is missing
    kCannotRead = 2,
    kSaveFailed = 3,
    kNoMemory = 4,
    kCancelled = 6,
};

// End codes of EditDialog and ConfigDialog: kDone after OK (or a saved edit), kCancelled after
// Cancel or the close box, and DialogBoxParamA's failure value when no dialog can be created.
inline constexpr std::int32_t kDialogFailed = -1;

// The column table of GetColumnInfo: one 128-byte record per column, then an all-zero record.
enum HostColumn : std::int32_t { kPluginFills = 0, kDirectory = 2, kFileName = 3, kLastWrite = 7, kFileSize = 8 };
enum NumberKind : std::int32_t { kText = 0, kWholeNumber = 1, kFraction = 2 };

struct ColumnInfo {
    char label[116];  // Shift-JIS, NUL-terminated, rest zero
    std::int32_t alignRight;
    std::int32_t numberKind;
    std::int32_t hostColumn;  // a HostColumn
};
static_assert(sizeof(ColumnInfo) == 128, "the host reads 128-byte records");

// The row of GetFileInfoList: one slot per column, each a NUL-terminated text of at most 511 bytes.
inline constexpr std::size_t kSlotSize = 512;

// The details texts: a versus plug-in's text is copied into a buffer of this many zero-filled
// bytes; a USER-block plug-in's summary text gets this many spare bytes behind it.
inline constexpr std::size_t kDetailsBufferSize = 10240;

}  // namespace pellan
