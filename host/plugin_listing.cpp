/*
 * Asks a loaded plug-in, through PluginLibrary's function pointers, for its description and for
 * one file's row and details texts, turning each Shift JIS answer into UTF-8. Describe runs once
 * per plug-in, and the PluginDescription it fills drives the rest. Its leadingBytes decides
 * whether MayAccept tests the file's leading bytes or its path. Its columns decide which cells
 * ListFile fills from FileFacts and which it cuts from the plug-in's fixed-size slots.
 */
#include "host/plugin_listing.h"

#include <cstring>
#include <optional>

#include "host/file_system.h"
#include "host/text_encoding.h"
#include "util/system_path.h"

namespace pellan::host {

namespace {

// Fills a column that the host owns, from the path or from facts; a hostColumn with no case here
// leaves the cell empty.
void HostCell(std::int32_t hostColumn, const std::string& path, const FileFacts& facts, std::string& cell) {
    switch (hostColumn) {
        case kDirectory: PathToUtf8(SystemDirectoryPart(path), cell); return;
        case kFileName: PathToUtf8(SystemFileNamePart(path), cell); return;
        case kLastWrite: cell = facts.lastWrite; return;
        case kFileSize: cell = std::to_string(facts.size); return;
        default: cell.clear();
    }
}

// A missing export keeps DetailsText's status of -1. The text is converted only when the call
// reports kDone and gives a buffer; otherwise only the status is kept.
DetailsText Details(GetFileInfoFn export_, const std::string& path) {
    DetailsText details;
    if (!export_) return details;
    char* raw = nullptr;
    details.status = export_(path.c_str(), 0, &raw);
    HostBuffer buffer(raw);
    if (details.status == kDone && buffer) details.text = ShiftJisToUtf8(buffer.get());
    return details;
}

}  // namespace

std::optional<PluginDescription> Describe(PluginLibrary& plugin, const std::string& file, std::string& error) {
    if (!plugin.GetPluginRevision || !plugin.GetPluginInfo || !plugin.GetColumnInfo || !plugin.IsSupported ||
        !plugin.GetFileInfoList || !plugin.GetFileInfoText1) {
        error = "does not export the functions of a plug-in";
        return std::nullopt;
    }
    PluginDescription description;
    description.file = std::string(SystemFileNamePart(file));
    description.revision = plugin.GetPluginRevision();
    for (int i = 0; i < 4; ++i) {
        // The first call, with no buffer, gives the length. The string gets one more byte for the
        // NUL, and a negative length yields a one-byte empty string.
        std::int32_t length = plugin.GetPluginInfo(i, nullptr, 0);
        std::string text(std::size_t(length > 0 ? length : 0) + 1, '\0');
        plugin.GetPluginInfo(i, text.data(), std::uint32_t(text.size()));
        description.info[i] = ShiftJisToUtf8(text.c_str());
    }
    char* raw = nullptr;
    std::int32_t status = plugin.GetColumnInfo(&raw);
    HostBuffer table(raw);
    if (status != 0 || !table) {
        error = "GetColumnInfo failed with " + std::to_string(status);
        return std::nullopt;
    }
    // Records lie sizeof(ColumnInfo) apart, and the table ends at a record whose first byte is
    // NUL. memcpy copies each record out because the table's bytes need not be aligned for
    // ColumnInfo.
    for (const char* at = table.get(); at[0] != '\0'; at += sizeof(ColumnInfo)) {
        ColumnInfo record;
        std::memcpy(&record, at, sizeof record);
        Column column;
        // The label field need not hold a NUL, so strnlen stops at the field's size.
        column.label = ShiftJisToUtf8(std::string(record.label, strnlen(record.label, sizeof record.label)));
        column.alignRight = record.alignRight;
        column.numberKind = record.numberKind;
        column.hostColumn = record.hostColumn;
        description.columns.push_back(column);
    }
    description.hasText2 = plugin.GetFileInfoText2 != nullptr;
    description.leadingBytes = plugin.IsSupported(nullptr, 0);
    return description;
}

std::string PluginName(const std::string& file) {
    std::string_view extension = ExtensionPart(file);
    // For "Foo.TVP" the extension is "TVP", so 7 - 3 - 1 = 3 bytes remain: "Foo". Any other
    // extension leaves the name whole.
    return EqualsIgnoringCase(extension, "tvp") ? file.substr(0, file.size() - extension.size() - 1) : file;
}

bool Accepts(PluginLibrary& plugin, const std::string& path) { return plugin.IsSupported(path.c_str(), 0) != 0; }

// A short, empty or unreadable file goes to the plug-in by path: it reads the file itself, and
// Skarn deletes a zero-byte replay there when its setting says so.
bool MayAccept(PluginLibrary& plugin, const PluginDescription& description, const FileHead& head,
               const std::string& path) {
    std::int32_t wanted = description.leadingBytes;
    // For example, with leadingBytes 64 and a head of only 40 bytes, the test goes by path.
    if (wanted <= 0 || head.leading.size() < std::size_t(wanted)) return Accepts(plugin, path);
    return plugin.IsSupported(head.leading.data(), std::uint32_t(wanted)) != 0;
}

bool ListFile(PluginLibrary& plugin, const PluginDescription& description, const std::string& path,
              const FileFacts& facts, bool withDetails, ListedFile& listed) {
    char* raw = nullptr;
    listed.status = plugin.GetFileInfoList(path.c_str(), 0, &raw);
    HostBuffer row(raw);
    // Returns before touching listed, so a rejected file leaves the previous row's contents in
    // place.
    if (listed.status == kNotSupported) return false;
    listed.path = path;
    listed.cells.resize(description.columns.size());
    for (std::size_t i = 0; i < description.columns.size(); ++i) {
        const Column& column = description.columns[i];
        std::string& cell = listed.cells[i];
        if (column.hostColumn != kPluginFills) {
            HostCell(column.hostColumn, path, facts, cell);
        } else if (listed.status == kDone && row) {
            // Slots are indexed by column position, so column i's text starts at i * kSlotSize
            // even when earlier columns belong to the host.
            const char* slot = row.get() + i * kSlotSize;
            ShiftJisToUtf8(std::string_view(slot, strnlen(slot, kSlotSize)), cell);
        } else {
            cell.clear();
        }
    }
    // Without details, both texts are reset to status -1, so a reused listed carries nothing over
    // from the previous file.
    listed.text1 = withDetails ? Details(plugin.GetFileInfoText1, path) : DetailsText{};
    listed.text2 = withDetails ? Details(plugin.GetFileInfoText2, path) : DetailsText{};
    return true;
}

}  // namespace pellan::host
