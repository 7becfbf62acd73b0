/*
 * Checks the in-memory edit of a Vortalis replay header. ChoicesOf decodes bytes into the colours
 * and stage an editor opens with. Applied decodes once, computes the edits from the byte count and
 * the choices alone, and applies them to a copy. The cases confirm that an edit touches only the
 * bytes of fields whose value changed and that the result decodes back to the choices. They also
 * confirm that truncated bytes, a wrong marker or a choice outside its list give nothing to write.
 */
#include "vortalis/vortalis_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "vortalis/vortalis_names.h"
#include "tests/support/edited_bytes.h"
#include "util/byte_load.h"

namespace pellan {
namespace {

// A replay with p1 3 and p2 23, colours 0 and 5, stage 22, and match data after the header.
Bytes Replay() {
    // Filling with 0xA0 + i (0xA0 up to 0xC7) gives every byte its own value, so a write to any
    // byte outside the chosen fields shows up as a difference.
    Bytes bytes(40);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(0xA0 + i);
    StoreU16(&bytes[kVortalisP1CharacterOffset], 3);
    StoreU16(&bytes[kVortalisP2CharacterOffset], 23);
    StoreU16(&bytes[kVortalisMarkerOffset], kVortalisMarker);
    StoreU16(&bytes[kVortalisStageOffset], 22);
    StoreU16(&bytes[kVortalisP1ColourOffset], 0);
    StoreU16(&bytes[kVortalisP2ColourOffset], 5);
    return bytes;
}

const std::string kPath = "/replays/match.rep";

std::optional<VortalisChoices> ChoicesOf(const Bytes& bytes, std::string_view path) {
    std::optional<VortalisHeader> header = DecodeVortalisEdit(MemorySource(ViewOf(bytes)), path, VortalisNameTables());
    if (!header) return std::nullopt;
    return VortalisChoicesOf(*header);
}

// The choices applied to the bytes in memory as an editor does, over the header it decoded once,
// and what their pieces make of them; none where the bytes do not decode.
std::optional<Bytes> Applied(const Bytes& bytes, const VortalisNames& names, const VortalisChoices& choices) {
    // ApplyVortalisChoices sees only the size, so this decode is what turns away bytes that are
    // not a replay before any edit is made.
    if (!DecodeVortalisEdit(MemorySource(ViewOf(bytes)), kPath, names)) return std::nullopt;
    return testing::EditedBytes(ViewOf(bytes), ApplyVortalisChoices(bytes.size(), choices));
}

TEST(VortalisEdit, OpensWithTheReplaysColoursAndStage) {
    EXPECT_EQ(VortalisColourItems(), (std::vector<std::string>{"1P", "2P", "3P", "4P", "5P", "6P"}));
    Bytes replay = Replay();
    EXPECT_EQ(ChoicesOf(replay, kPath), (VortalisChoices{0, 5, 22}));
    // The same bytes under an .rpy name do not decode, because the path's extension is part of the
    // check.
    EXPECT_EQ(ChoicesOf(replay, "/replays/match.rpy"), std::nullopt);
}

// Each case: the choices and the bytes they must change (all others stay as read).
struct ApplyCase {
    const char* what;
    VortalisChoices choices;
    std::vector<std::size_t> changed;
};

TEST(VortalisEdit, WritesOnlyTheChosenFields) {
    const std::vector<ApplyCase> cases = {
        {"no change", {0, 5, 22}, {}},
        {"stage only", {0, 5, 1}, {6}},
        {"colours only", {4, 2, 22}, {8, 10}},
        {"everything", {5, 0, 7}, {6, 8, 10}},
    };
    const Bytes replay = Replay();
    for (const ApplyCase& c : cases) {
        std::optional<Bytes> image = Applied(replay, VortalisNameTables(), c.choices);
        ASSERT_TRUE(image) << c.what;
        ASSERT_EQ(image->size(), replay.size()) << c.what;
        for (std::size_t i = 0; i < replay.size(); ++i) {
            bool expectChange = std::find(c.changed.begin(), c.changed.end(), i) != c.changed.end();
            // A byte must differ exactly when it is listed. Every value here is below 256, so one
            // byte per 16-bit field changes; for example, stage 22 to 1 changes only byte 6.
            EXPECT_EQ((*image)[i] != replay[i], expectChange) << c.what << ", byte " << i;
        }
        EXPECT_EQ(ChoicesOf(*image, kPath), c.choices) << c.what;
    }
}

TEST(VortalisEdit, NothingToWriteForAChangedFileOrAChoiceOutsideItsList) {
    const Bytes replay = Replay();
    const VortalisNames& names = VortalisNameTables();
    // Eight bytes are fewer than a header, so decoding fails.
    Bytes truncated(replay.begin(), replay.begin() + 8);
    EXPECT_EQ(Applied(truncated, names, {0, 5, 22}), std::nullopt);
    Bytes foreign = replay;
    // Overwriting one byte at the marker offset with 105 makes the marker differ from
    // kVortalisMarker.
    foreign[kVortalisMarkerOffset] = 105;
    EXPECT_EQ(Applied(foreign, names, {0, 5, 22}), std::nullopt);
    // Colours range over the six list entries 0 to 5 and stages over 0 to 22, so -1, 6 and 23 each
    // fall one step outside a list.
    for (VortalisChoices outside : {VortalisChoices{-1, 0, 0}, VortalisChoices{0, 6, 0}, VortalisChoices{0, 0, 23},
                                    VortalisChoices{0, 0, -1}})
        EXPECT_EQ(Applied(replay, names, outside), std::nullopt)
            << outside.p1Colour << ' ' << outside.p2Colour << ' ' << outside.stage;
}

}  // namespace
}  // namespace pellan
