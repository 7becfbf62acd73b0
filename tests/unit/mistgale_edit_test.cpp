/*
 * Tests the Mistgale editing functions on in-memory replay images: decoding an image, showing
 * which stages can be edited, applying a name and stage edit, and converting old-format replays to
 * the new format. Each helper decodes a built image through a MemorySource, then turns the pieces
 * an edit returns into bytes with EditedBytes, giving none where the image did not decode. In the
 * new format records start at 60 and in the old at 48, and each record's stage byte sits 6 bytes
 * into the record. A conversion inserts 12 zero bytes at offset 48, so everything from there moves
 * 12 bytes on.
 */
#include "tests/support/field_values_printer.h"
#include "mistgale/mistgale_edit.h"

#include <gtest/gtest.h>

#include "mistgale/mistgale_record.h"

#include <string>
#include <vector>

#include "mistgale/mistgale_names.h"
#include "tests/support/edited_bytes.h"
#include "tools/mistgale_replay_builder.h"
#include "mistgale/mistgale_header.h"
#include "mistgale/mistgale_show.h"

#include "mistgale_shown.h"

namespace pellan {
namespace {

using samples::BuildMistgaleReplay;
using samples::MistgaleRecordLayout;
using samples::MistgaleLayout;
using samples::PutU32;
using samples::PutU8;

ByteView View(const samples::Bytes& image) { return ByteView(image.data(), image.size()); }

// The edits computed over the bytes in memory, as an editor decodes them once, and what their
// pieces make of them; none where the bytes do not decode.
std::optional<Bytes> Converted(const samples::Bytes& image) {
    const MemorySource source(View(image));
    // An empty file name passes the decode here, as the tests that check with "" also show.
    std::optional<MistgaleReplay> decoded = DecodeMistgaleEdit(source, {});
    if (!decoded) return std::nullopt;
    // The edit returns pieces, not bytes; EditedBytes builds the edited image from the original
    // and those pieces.
    return testing::EditedBytes(View(image), ConvertToNewFormat(source, decoded->header));
}
std::optional<Bytes> Applied(const samples::Bytes& image, std::string_view fileName, const MistgaleEdit& edit,
                             std::span<const std::string_view> stages) {
    const MemorySource source(View(image));
    std::optional<MistgaleReplay> decoded = DecodeMistgaleEdit(source, fileName);
    if (!decoded) return std::nullopt;
    // A refused edit also comes out as no bytes, which the refusal tests rely on.
    return testing::EditedBytes(View(image), ApplyMistgaleEdit(source, *decoded, edit, stages));
}
std::optional<MistgaleEditView> Shown(const samples::Bytes& image, std::string_view fileName) {
    // The file name takes part in the decode: a ".txt" name gives no view at all.
    std::optional<MistgaleReplay> decoded = DecodeMistgaleEdit(MemorySource(View(image)), fileName);
    if (!decoded) return std::nullopt;
    return ShowMistgaleEdit(*decoded);
}

// In these tests difficulty 0 is a duel, 1 to 4 a story replay and 5 to 7 an arcade replay, as the
// case labels name them.
MistgaleLayout Replay(std::uint8_t difficulty, std::size_t records, bool oldFormat) {
    return samples::MistgaleWithStages(difficulty, records, oldFormat);
}

TEST(ConvertToNewFormat, MovesTheRecordsBehindTheLargerHeader) {
    struct Case {
        const char* what;
        MistgaleLayout layout;
        std::uint8_t stageCount;  // after the conversion
    };
    const std::vector<Case> cases = {
        {"duel", Replay(0, 1, true), 1},
        {"arcade, 3 stages", Replay(6, 3, true), 3},
        {"arcade, 7 stages", Replay(7, 7, true), 7},
        {"story, stageCount 10", Replay(2, 10, true), 7},
    };
    MistgaleShowContext shown{MistgaleNames(), MistgaleNameForm::Romanized, "", ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        samples::Bytes old = BuildMistgaleReplay(c.layout);
        ASSERT_EQ(CheckMistgaleReplay(View(old), ""), kMistgaleOldFormat);
        std::optional<Bytes> converted = Converted(old);
        ASSERT_TRUE(converted);
        // The old 48-byte header becomes 60 bytes, so the image grows by exactly 12.
        ASSERT_EQ(converted->size(), old.size() + 12);
        EXPECT_EQ(CheckMistgaleReplay(ViewOf(*converted), ""), kMistgaleNewFormat);
        // The stage count in byte 14 is capped at 7, so a story replay claiming 10 stages converts
        // to 7.
        EXPECT_EQ((*converted)[14], c.stageCount);
        for (std::size_t i = 0; i < 48; ++i)
            if (i != 14) {
                EXPECT_EQ((*converted)[i], old[i]) << i;
            }
        for (std::size_t i = 48; i < 60; ++i) EXPECT_EQ((*converted)[i], 0) << i;
        EXPECT_TRUE(std::equal(old.begin() + 48, old.end(), converted->begin() + 60));
        // The same players, cards and stages are shown; only the format label differs.
        FieldValues<MistgaleField> before = RowOf(View(old), shown), after = RowOf(ViewOf(*converted), shown);
        before.Clear(MistgaleField::Format);
        after.Clear(MistgaleField::Format);
        EXPECT_EQ(after, before);
        std::string details = DetailsOf(ViewOf(*converted), shown);
        EXPECT_EQ(details, DetailsOf(View(old), shown));
    }
}

TEST(ConvertToNewFormat, RefusesAllButTheOldFormat) {
    samples::Bytes fresh = BuildMistgaleReplay(Replay(5, 3, false));
    EXPECT_FALSE(Converted(fresh));
    samples::Bytes foreign = BuildMistgaleReplay(Replay(5, 3, true));
    // Zeroing byte 9 of an old-format image makes it refused, just like a new-format image or an
    // empty one.
    PutU8(foreign, 9, 0);
    EXPECT_FALSE(Converted(foreign));
    EXPECT_FALSE(Converted({}));
}

TEST(ShowMistgaleEdit, EditableStagesByModeAndFormat) {
    struct Case {
        const char* what;
        MistgaleLayout layout;
        std::size_t cutTo;
        bool oldFormat;
        std::vector<int> stages;
    };
    const std::vector<Case> cases = {
        {"story: none", Replay(3, 4, false), 0, false, {}},
        {"duel with one stage", Replay(0, 1, false), 0, false, {1}},
        {"new-format arcade, 10 stages", Replay(5, 10, false), 0, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"old-format arcade, 9 stages: 7", Replay(5, 9, true), 0, true, {1, 2, 3, 4, 5, 6, 7}},
        {"record 2 cut off", Replay(5, 3, false), 60 + 20 + 21 + 6, false, {1, 2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        samples::Bytes image = BuildMistgaleReplay(c.layout);
        if (c.cutTo != 0) image.resize(c.cutTo);
        auto view = Shown(image, "replay001.rep");
        ASSERT_TRUE(view);
        EXPECT_EQ(view->playerName, "Ab");
        EXPECT_EQ(view->oldFormat, c.oldFormat);
        EXPECT_EQ(view->stages, c.stages);
    }
    samples::Bytes image = BuildMistgaleReplay(Replay(0, 1, false));
    EXPECT_FALSE(Shown(image, "replay001.txt"));
}

// Which bytes differ between two images of the same size.
std::vector<std::size_t> ChangedBytes(const Bytes& a, const samples::Bytes& b) {
    // Only the common length is compared; callers check the sizes first.
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) changed.push_back(i);
    return changed;
}

TEST(ApplyMistgaleEdit, ChangesOnlyTheNameAndTheStageBytes) {
    std::span<const std::string_view> stages = MistgaleNames().stageNames;
    samples::Bytes image = BuildMistgaleReplay(Replay(5, 3, false));  // records at 60, 80 and 101

    // Unchanged values: only the bytes after the end of the name change, to 100.
    auto same = Applied(image, "replay001.rep", {"Ab", {1, 2, 3}, false}, stages);
    ASSERT_TRUE(same);
    ASSERT_EQ(same->size(), image.size());
    EXPECT_EQ(ChangedBytes(*same, image), (std::vector<std::size_t>{3, 4, 5, 6, 7}));
    for (std::size_t i = 2; i < 8; ++i) EXPECT_EQ((*same)[i], 100);

    auto edited = Applied(image, "", {"Zz9 Zz9 ", {20, 0, 15}, false}, stages);
    ASSERT_TRUE(edited);
    // The stage bytes are 66, 86 and 107 (each record's start plus 6). The eight-character name
    // fills bytes 0 to 7 with no fill left over, and its two identical halves give identical
    // codes.
    EXPECT_EQ(ChangedBytes(*edited, image), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 66, 86, 107}));
    EXPECT_EQ((*edited)[66], 20);
    EXPECT_EQ((*edited)[86], 0);
    EXPECT_EQ((*edited)[107], 15);
    EXPECT_EQ(Bytes(edited->begin(), edited->begin() + 8), (Bytes{25, 51, 61, 91, 25, 51, 61, 91}));
}

TEST(ApplyMistgaleEdit, ConvertsWhenAskedAndTheReplayIsOld) {
    std::span<const std::string_view> stages = MistgaleNames().stageNames;
    samples::Bytes old = BuildMistgaleReplay(Replay(5, 9, true));
    auto converted = Applied(old, "", {"", {1, 2, 3, 4, 5, 6, 20}, true}, stages);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->size(), old.size() + 12);
    EXPECT_EQ((*converted)[14], 7);
    EXPECT_EQ(CheckMistgaleReplay(ViewOf(*converted), ""), kMistgaleNewFormat);
    auto header = ReadMistgaleHeader(ViewOf(*converted));
    ASSERT_TRUE(header);
    // slots[6] is the seventh record's offset from 60, the end of the new header; adding 6 reaches
    // its stage byte.
    EXPECT_EQ((*converted)[60 + header->slots[6] + 6], 20);

    // The same edit without the conversion keeps the length; on a new-format replay the box does nothing.
    auto kept = Applied(old, "", {"", {1, 2, 3, 4, 5, 6, 20}, false}, stages);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), old.size());
    samples::Bytes fresh = BuildMistgaleReplay(Replay(5, 2, false));
    // On a replay already in the new format the convert flag changes nothing, so the length stays.
    auto notConverted = Applied(fresh, "", {"", {1, 2}, true}, stages);
    ASSERT_TRUE(notConverted);
    EXPECT_EQ(notConverted->size(), fresh.size());
}

// Every reason to refuse: the image stays as it is and nothing is produced.
TEST(ApplyMistgaleEdit, RefusesWhatCannotBeAppliedWhole) {
    std::span<const std::string_view> stages = MistgaleNames().stageNames;
    struct Case {
        const char* what;
        MistgaleLayout layout;
        std::size_t cutTo;
        const char* fileName;
        MistgaleEdit edit;
    };
    // The number of stages given must equal the replay's record count. A cut to 106 leaves record
    // 2's stage byte at 107 outside the image, and a cut to 59 leaves less than the 60-byte
    // header.
    const std::vector<Case> cases = {
        {"a double-byte character in the name", Replay(5, 2, false), 0, "", {"A\x82\xA0", {1, 2}, false}},
        {"a character outside the alphabet", Replay(5, 2, false), 0, "", {"A'", {1, 2}, false}},
        {"an empty stage entry", Replay(5, 2, false), 0, "", {"A", {1, 16}, false}},
        {"no stage selected", Replay(5, 2, false), 0, "", {"A", {-1, 2}, false}},
        {"a stage past the table", Replay(5, 2, false), 0, "", {"A", {1, 21}, false}},
        {"fewer stages than the replay now has", Replay(5, 3, false), 0, "", {"A", {1, 2}, false}},
        {"more stages than the replay now has", Replay(5, 1, false), 0, "", {"A", {1, 2}, false}},
        {"stages for a story replay", Replay(1, 2, false), 0, "", {"A", {1}, false}},
        {"a record now past the end", Replay(5, 3, false), 106, "", {"A", {1, 2, 3}, false}},
        {"no longer a replay", Replay(5, 2, false), 59, "", {"A", {1, 2}, false}},
        {"another extension", Replay(5, 2, false), 0, "replay001.bak", {"A", {1, 2}, false}},
        {"a new-format replay offered as old with 9 stages", Replay(5, 9, false), 0, "",
         {"A", {1, 2, 3, 4, 5, 6, 7}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        samples::Bytes image = BuildMistgaleReplay(c.layout);
        if (c.cutTo != 0) image.resize(c.cutTo);
        EXPECT_FALSE(Applied(image, c.fileName, c.edit, stages));
    }
}

TEST(ApplyMistgaleEdit, StoryReplaysChangeTheNameOnly) {
    samples::Bytes image = BuildMistgaleReplay(Replay(4, 3, false));
    auto edited = Applied(image, "", {"", {}, false}, MistgaleNames().stageNames);
    ASSERT_TRUE(edited);
    // The empty name still rewrites the name bytes, byte 2 happening to stay as it was, and no
    // record byte changes.
    EXPECT_EQ(ChangedBytes(*edited, image), (std::vector<std::size_t>{0, 1, 3, 4, 5, 6, 7}));
}

// The conversion box alone: the format changes, the name is written as the dialog writes it,
// and nothing is produced where the dialog could not save.
TEST(ConvertAsEdited, ConvertsWhatTheDialogWouldSaveAndSaysWhyNot) {
    using Fault = MistgaleConversionFault;
    struct Case {
        const char* what;
        MistgaleLayout layout;
        std::size_t cutTo;
        const char* fileName;
        Fault fault;
        std::size_t record;
    };
    MistgaleLayout unnamed = Replay(6, 3, true);
    unnamed.records[1].stage = 17;  // an empty entry of the stage table
    MistgaleLayout outside = Replay(0, 1, true);
    outside.records[0].stage = 21;  // past the table
    // Old records start at 48, so 48 + 20 + 21 + 6 = 95 ends the image just before record 2's
    // stage byte, giving RecordPastEnd for record 2. An upper-case ".REP" is accepted, a ".rpy" is
    // not, and a story replay cut at 300 still converts without a fault.
    const std::vector<Case> cases = {
        {"duel", Replay(0, 1, true), 0, "replay002.rep", Fault::None, 0},
        {"arcade, 7 stages", Replay(7, 7, true), 0, "x.REP", Fault::None, 0},
        {"story, 10 stages, the last ones cut off", Replay(2, 10, true), 300, "", Fault::None, 0},
        {"arcade cut inside record 2", Replay(5, 3, true), 48 + 20 + 21 + 6, "", Fault::RecordPastEnd, 2},
        {"arcade with an unnamed stage in record 1", unnamed, 0, "", Fault::UnnamedStage, 1},
        {"duel with a stage past the table", outside, 0, "", Fault::UnnamedStage, 0},
        {"new format", Replay(5, 3, false), 0, "", Fault::NotOldFormat, 0},
        {"old format under another extension", Replay(0, 1, true), 0, "replay002.rpy", Fault::NotOldFormat, 0},
        {"cut inside the header", Replay(0, 1, true), 59, "", Fault::NotOldFormat, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        samples::Bytes old = BuildMistgaleReplay(c.layout);
        if (c.cutTo != 0) old.resize(c.cutTo);
        // What does not decode is no old-format replay to the conversion.
        const MemorySource source(View(old));
        std::optional<MistgaleReplay> decoded = DecodeMistgaleEdit(source, c.fileName);
        // An image that fails to decode is treated like a new-format one: NotOldFormat, record 0,
        // no pieces.
        MistgaleConversion result = decoded ? ConvertAsEdited(source, *decoded, MistgaleNames().stageNames)
                                            : MistgaleConversion{Fault::NotOldFormat, 0, {}};
        EXPECT_EQ(result.fault, c.fault);
        if (c.fault != Fault::None) {
            EXPECT_EQ(result.record, c.record);
            EXPECT_TRUE(result.pieces.Pieces().empty());
            continue;
        }
        std::optional<Bytes> edited = testing::EditedBytes(View(old), result.pieces);
        ASSERT_TRUE(edited);
        const Bytes& image = *edited;
        ASSERT_EQ(image.size(), old.size() + 12);
        EXPECT_EQ(CheckMistgaleReplay(ViewOf(image), c.fileName), kMistgaleNewFormat);
        // "Ab", then the fill the dialog writes after a name.
        EXPECT_EQ(Bytes(image.begin(), image.begin() + 8), (Bytes{0, 27, 100, 100, 100, 100, 100, 100}));
        // Byte 14 is the only header byte between 8 and 47 allowed to change, and it is capped at
        // 7.
        EXPECT_EQ(image[14], std::min<std::uint8_t>(old[14], 7));
        for (std::size_t i = 8; i < 48; ++i)
            if (i != 14) {
                EXPECT_EQ(image[i], old[i]) << i;
            }
        EXPECT_EQ(Bytes(image.begin() + 48, image.begin() + 60), Bytes(12, 0));
        EXPECT_TRUE(std::equal(old.begin() + 48, old.end(), image.begin() + 60));
    }
}

}  // namespace
}  // namespace pellan
