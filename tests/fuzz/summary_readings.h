#pragma once
// The values the four summary readers find in the lines of a summary, for the fuzz targets that
// compare the lines of a block read through the window with those of its whole text.
#include <cstdlib>
#include <string>

#include "tests/support/field_value_walk.h"
#include "plugins/mossel/characters.h"
#include "plugins/peltra/characters.h"
#include "userblock/bloomfrey_summary.h"
#include "userblock/folialux_summary.h"
#include "userblock/new_generation_summary.h"
#include "userblock/noctevar_summary.h"

namespace pellan::fuzz {

inline constexpr SummaryKey<NewGenerationField> kKeys[] = {{"Name ", NewGenerationField::Name}, {"Score ", NewGenerationField::Score}};

// The old-generation readers take values from CR LF lines only, so no value holds a CR LF;
// the fields are the reader's own, and each keeps at most what a slot can show.
template <RecordField Field>
void CheckOldGenerationRow(const FieldValues<Field>& row) {
    testing::ForEachValue(row, [](Field field, std::string_view value) {
        if (field >= Field::Count || value.size() > kSlotSize || value.find("\r\n") != std::string::npos) std::abort();
    });
}

// The values of the four readers, by reader.
struct SummaryValues {
    FieldValues<NewGenerationField> newGeneration;
    FieldValues<FolialuxField> folialux;
    FieldValues<NoctevarField> noctevar;
    FieldValues<BloomfreyField> bloomfrey;
    bool operator==(const SummaryValues&) const = default;
};

inline SummaryValues ReadSummaries(const SummaryLines& lines, int nameBlt) {
    SummaryValues values;
    FillSummaryRow(lines, kKeys, values.newGeneration);
    FillFolialuxSummary(lines, values.folialux);
    if (!values.folialux.Find(FolialuxField::Stage)) std::abort();
    CheckOldGenerationRow(values.folialux);
    FillNoctevarSummary(lines, kNoctevarCharacters, nameBlt, values.noctevar);
    CheckOldGenerationRow(values.noctevar);
    FillBloomfreySummary(lines, kBloomfreyCharacters, nameBlt, values.bloomfrey);
    CheckOldGenerationRow(values.bloomfrey);
    return values;
}

}  // namespace pellan::fuzz
