#pragma once
// What each family does behind the exports, one overload per family (each family's editor is in
// dialogs/dialog_calls.cpp). plugin_calls.cpp and dialog_calls.cpp visit a descriptor's family once, where the exports dispatch, and call the
// overloads of that family; nothing else asks which family a plug-in is.
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/plugin_descriptor.h"
#include "util/byte_source.h"

namespace pellan {

namespace platform {
class FileReader;
}

struct PluginState;

// What a data export hands over: the row (GetFileInfoList), the details text (GetFileInfoText1:
// a USER-block replay's summary, a versus replay's record) or the comment (GetFileInfoText2).
enum class DataKind { Row, Details, Comment };

// The replay a data export works on, beside its bytes: the path, empty in memory form, and in
// path form the reader that holds the file open (for what the bytes do not hold, such as the
// date of the last write, without opening the file again). In path form the bytes are that
// reader's, read by offset; in memory form the host's block.
struct ReplaySource {
    std::string_view fileName;
    const platform::FileReader* file = nullptr;
};

// Path form, tested before the file is opened: whether its name can be one of the family's files.
bool AcceptsName(const UserBlockTraits& traits, std::string_view fileName);
bool AcceptsName(const VersusTraits& traits, std::string_view fileName);

// IsSupported over the leading bytes; fileName is empty in memory form. 0 rejects.
std::int32_t Identify(const UserBlockTraits& traits, ByteView head, std::string_view fileName);
std::int32_t Identify(const VersusTraits& traits, ByteView head, std::string_view fileName);

// IsSupported in path form for a file that opened empty, once it is closed again.
void OnEmptyFile(const UserBlockTraits& traits, const PluginState& state, const std::string& path);
void OnEmptyFile(const VersusTraits& traits, const PluginState& state, const std::string& path);

// GetFileInfoList, GetFileInfoText1 and GetFileInfoText2 of an accepted file: a new buffer in
// *out, or a status (2 when a read of the bytes failed).
std::int32_t Answer(const PluginDescriptor& plugin, const UserBlockTraits& traits, const PluginState& state,
                    DataKind kind, const ByteSource& bytes, const ReplaySource& source, char** out);
std::int32_t Answer(const PluginDescriptor& plugin, const VersusTraits& traits, const PluginState& state,
                    DataKind kind, const ByteSource& bytes, const ReplaySource& source, char** out);

// At the first call, after the settings: the family's own files (the version table beside a
// versus plug-in; the USER-block plug-ins have none).
void LoadFamilyFiles(const UserBlockTraits& traits, PluginState& state);
void LoadFamilyFiles(const VersusTraits& traits, PluginState& state);

}  // namespace pellan
