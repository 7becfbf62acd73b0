#pragma once
// The family a plug-in belongs to, as one table of what the family does for each export. A
// descriptor names its family once; the exports call through the table and never ask which
// family they serve. The USER-block family reads the trailing USER blocks of ".rpy" replays;
// the versus family decodes the match record at the start of a ".rep" replay.
#include <cstdint>
#include <string>
#include <string_view>

#include "util/byte_source.h"

namespace pellan {

namespace platform {
class FileReader;
}

struct PluginDescriptor;
struct PluginState;

// The replay a data export works on, beside its bytes: the path, empty in memory form, and in
// path form the reader that holds the file open (for what the bytes do not hold, such as the
// date of the last write, without opening the file again). In path form the bytes are that
// reader's, read by offset; in memory form the host's block.
struct ReplaySource {
    std::string_view fileName;
    const platform::FileReader* file = nullptr;
};

struct FamilyOperations {
    // IsSupported over the leading bytes; fileName is empty in memory form. 0 rejects.
    std::int32_t (*identify)(const PluginDescriptor& plugin, ByteView head, std::string_view fileName);
    // IsSupported in path form for a file that opened and was empty, once it is closed again;
    // null when the family does nothing then.
    void (*emptyFile)(const PluginDescriptor& plugin, const PluginState& state, const std::string& path);
    // GetFileInfoList: a new row in *out, or a status (2 when a read of bytes failed).
    std::int32_t (*row)(const PluginDescriptor& plugin, const PluginState& state, const ByteSource& bytes,
                        const ReplaySource& source, char** out);
    // GetFileInfoText1 and GetFileInfoText2: a new text in *out, or a status.
    std::int32_t (*text1)(const PluginDescriptor& plugin, const PluginState& state, const ByteSource& bytes,
                          const ReplaySource& source, char** out);
    std::int32_t (*text2)(const PluginDescriptor& plugin, const PluginState& state, const ByteSource& bytes,
                          const ReplaySource& source, char** out);
    // EditDialog: the family's editor for the file at path, modal on the caller's thread.
    std::int32_t (*editDialog)(const PluginDescriptor& plugin, const PluginState& state, void* owner, const char* path);
    // Whether loading makes the comment editor's font.
    bool makesEditorFont;
    // Whether loading reads the version table beside the plug-in (right after the settings).
    bool readsVersionTable;
    // Path form, tested before the file is opened: whether its name can be one of the family's
    // files at all. Null accepts every name.
    bool (*acceptsName)(std::string_view fileName) = nullptr;
};

// varesk, dunmere, kolbrin, quillet, mossel, peltra.
extern const FamilyOperations kUserBlockFamily;
// Skarn, sundrel.
extern const FamilyOperations kVersusFamily;

}  // namespace pellan
