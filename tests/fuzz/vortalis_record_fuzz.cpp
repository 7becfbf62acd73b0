// Fuzz target: any bytes as a Skarn replay image and as a version file. The record test, the
// row, the details text and the edit must never read outside the image or index past a
// table; the edit changes nothing but the stage and colour fields; the version table holds
// only non-empty fields of one line each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/support/field_value_walk.h"
#include "tests/support/edited_bytes.h"
#include "contract/host_contract.h"
#include "vortalis/vortalis_names.h"
#include "versus/version_table.h"
#include "vortalis/vortalis_edit.h"
#include "vortalis/vortalis_record.h"

using namespace pellan;

namespace {

void FuzzVersionTable(ByteView data) {
    VersionTable table = ParseVersionTable(data);
    for (const VersionEntry& entry : table) {
        if (entry.key.empty() || entry.name.empty()) std::abort();
        if (entry.key.size() + entry.name.size() >= kVersionLineBytes) std::abort();
        if (entry.name.find('\n') != std::string::npos || entry.key.find('\0') != std::string::npos) std::abort();
    }
    std::string_view stamp(reinterpret_cast<const char*>(data.data()), data.size() < 10 ? data.size() : 10);
    std::string_view version = LookupVersion(table, stamp);
    if (version != kUnknownVersion && table.empty()) std::abort();
}

void FuzzRecord(ByteView data) {
    const VortalisNames& names = VortalisNameTables();
    int accepted = CheckVortalisReplay(data, {}, names);
    if (accepted != CheckVortalisReplay(data, "/r/A.Rep", names)) std::abort();
    if (CheckVortalisReplay(data, "/r/a.rpy", names) != 0) std::abort();

    // Row and details are asked for accepted replays only, but must be safe on any bytes.
    FieldValues<VortalisField> row;
    std::string details;
    if (std::optional<VortalisHeader> header = DecodeVortalisRecord(MemorySource(data))) {
        FillVortalisRow(*header, names, "Ver", row);
        details = VortalisDetailsText(*header, names, "Ver");
    } else if (data.size() >= kVortalisHeaderSize) {
        std::abort();
    }
    if (details.size() >= kDetailsBufferSize) std::abort();
    if (accepted && (testing::ValueCount(row) != 6 || details.empty())) std::abort();

    std::optional<VortalisHeader> header = DecodeVortalisEdit(MemorySource(data), "/r/a.rep", names);
    if (header.has_value() != (accepted == 1)) std::abort();
    if (!header || data.size() < kVortalisHeaderSize + 2) return;
    // Choices from the match data, so that some are out of range.
    VortalisChoices edit{int8_t(data[12]) % 8, int8_t(data[13]) % 8, VortalisChoicesOf(*header).stage};
    std::optional<Bytes> image = testing::EditedBytes(data, ApplyVortalisChoices(data.size(), edit));
    if (!image) return;
    if (image->size() != data.size()) std::abort();
    for (std::size_t i = 0; i < data.size(); ++i)
        if ((i < kVortalisStageOffset || i >= kVortalisHeaderSize) && (*image)[i] != data[i]) std::abort();
    std::optional<VortalisHeader> after = DecodeVortalisEdit(MemorySource(ViewOf(*image)), "/r/a.rep", names);
    if (!after || VortalisChoicesOf(*after) != edit) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteView bytes(data, size);
    FuzzVersionTable(bytes);
    FuzzRecord(bytes);
    return 0;
}
