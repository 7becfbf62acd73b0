/*
 * CheckMistgaleReplay is tested here: it sorts a byte image and a file name into new format, old
 * format or not a replay. So is ReadMistgaleHeader, whose HeaderSize (60 new, 48 old) and
 * ListedStages drive how the rest of a replay is read. Each case builds a replay from a layout, a
 * damage function changes single bytes with PutU8 or PutU32, and the image is checked whole and by
 * its first kMistgaleTestBytes alone. For unnamed cases, ReadMistgaleHeader must also agree on the
 * format through its header size.
 */
#include "mistgale/mistgale_header.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/mistgale_replay_builder.h"

namespace pellan {
namespace {

using samples::BuildMistgaleReplay;
using samples::MistgaleRecordLayout;
using samples::MistgaleLayout;
using samples::PutU32;
using samples::PutU8;

// An arcade replay with n records of 16 bytes each, all at stage 1: in the old format byte 54
// is then not 0, so the format is told by the bytes, not by chance.
MistgaleLayout Arcade(std::size_t n, bool oldFormat = false) {
    MistgaleLayout layout;
    layout.oldFormat = oldFormat;
    layout.difficulty = 5;
    // Every record is at stage 1, so an old-format record 0 never reads as all zeros.
    for (std::size_t i = 0; i < n; ++i) layout.records.push_back(MistgaleRecordLayout{.stage = 1});
    return layout;
}

MistgaleLayout Story() {
    MistgaleLayout layout;
    layout.difficulty = 1;
    return layout;
}

// An old-format replay whose record 0 (bytes 48 to 59) is 12 zero bytes.
MistgaleLayout OldWithZeroRecord0() {
    MistgaleLayout layout = Arcade(2, true);
    layout.records[0] = MistgaleRecordLayout{};
    return layout;
}

MistgaleLayout Duel() {
    MistgaleLayout layout;
    // One record and difficulty 0, the layout most edge cases damage.
    layout.records = {MistgaleRecordLayout{3, 1, 2, 1, 5}};
    return layout;
}

struct CheckCase {
    const char* what;
    MistgaleLayout layout;
    std::function<void(samples::Bytes&)> damage;
    const char* fileName;
    int expected;
};

// The damage for cases that check the built image unchanged.
void None(samples::Bytes&) {}

// Every step of the test in turn, at the edges of its ranges, both formats and the format
// decision. Each image is also tested by its first 60 bytes alone, which must give the same
// answer: that is all a host may hand IsSupported.
TEST(CheckMistgaleReplay, EveryStepAtItsEdges) {
    // Header fields by byte: month 8 (1 to 12), day 9 (1 to 31), character 10 (up to 10), cards 11
    // and 12 (up to 2), difficulty 13 (up to 8), stageCount 14 (up to 10), colour 16 (up to 1).
    // Record slots are 32-bit values from byte 20, four bytes each. Slot 0 must be 0, used slots
    // must rise strictly, and unused slots up to 6 must be 0. 0xFFFFFFC4 is 2^32 minus 60, so
    // adding the 60-byte header wraps to 0.
    const std::vector<CheckCase> cases = {
        {"a duel", Duel(), None, "", kMistgaleNewFormat},
        {"59 bytes", Duel(), [](auto& b) { b.resize(59); }, "", kNotMistgale},
        {"60 bytes, story, no stages", Story(), None, "", kMistgaleNewFormat},
        {"the extension in capitals", Duel(), None, "C:\\replays\\REPLAY001.REP", kMistgaleNewFormat},
        {"another extension", Duel(), None, "replay001.rpy", kNotMistgale},
        {"a further extension", Duel(), None, "/r/replay001.rep.bak", kNotMistgale},
        {"no extension", Duel(), None, "/r.rep/replay", kNotMistgale},
        {"month 0", Duel(), [](auto& b) { PutU8(b, 8, 0); }, "", kNotMistgale},
        {"month 1", Duel(), [](auto& b) { PutU8(b, 8, 1); }, "", kMistgaleNewFormat},
        {"month 12", Duel(), [](auto& b) { PutU8(b, 8, 12); }, "", kMistgaleNewFormat},
        {"month 13", Duel(), [](auto& b) { PutU8(b, 8, 13); }, "", kNotMistgale},
        {"day 0", Duel(), [](auto& b) { PutU8(b, 9, 0); }, "", kNotMistgale},
        {"day 31", Duel(), [](auto& b) { PutU8(b, 9, 31); }, "", kMistgaleNewFormat},
        {"day 32", Duel(), [](auto& b) { PutU8(b, 9, 32); }, "", kNotMistgale},
        {"character 10", Duel(), [](auto& b) { PutU8(b, 10, 10); }, "", kMistgaleNewFormat},
        {"character 11", Duel(), [](auto& b) { PutU8(b, 10, 11); }, "", kNotMistgale},
        {"difficulty 8", Duel(), [](auto& b) { PutU8(b, 13, 8); }, "", kMistgaleNewFormat},
        {"difficulty 9", Duel(), [](auto& b) { PutU8(b, 13, 9); }, "", kNotMistgale},
        {"stageCount 10", Arcade(10), None, "", kMistgaleNewFormat},
        {"stageCount 11", Arcade(10), [](auto& b) { PutU8(b, 14, 11); }, "", kNotMistgale},
        {"colour 1", Duel(), [](auto& b) { PutU8(b, 16, 1); }, "", kMistgaleNewFormat},
        {"colour 2", Duel(), [](auto& b) { PutU8(b, 16, 2); }, "", kNotMistgale},
        {"bytes 15 and 17 to 19 are not read", Duel(),
         [](auto& b) { PutU8(b, 15, 0xFF); PutU8(b, 17, 0xFF); PutU8(b, 19, 0xFF); }, "", kMistgaleNewFormat},
        {"slot 0 not 0", Duel(), [](auto& b) { PutU32(b, 20, 1); }, "", kNotMistgale},
        {"first card 3", Duel(), [](auto& b) { PutU8(b, 11, 3); }, "", kNotMistgale},
        {"second card 3", Duel(), [](auto& b) { PutU8(b, 12, 3); }, "", kNotMistgale},
        {"second card 2", Duel(), [](auto& b) { PutU8(b, 12, 2); }, "", kMistgaleNewFormat},
        {"a slot beyond stageCount not 0", Arcade(2), [](auto& b) { PutU32(b, 28, 64); }, "", kNotMistgale},
        {"slot 6 beyond stageCount not 0", Arcade(2), [](auto& b) { PutU32(b, 44, 64); }, "", kNotMistgale},
        {"a used slot 0", Arcade(2), [](auto& b) { PutU32(b, 24, 0); }, "", kNotMistgale},
        {"slots decreasing", Arcade(3), [](auto& b) { PutU32(b, 24, 40); }, "", kNotMistgale},
        {"slots equal", Arcade(3), [](auto& b) { PutU32(b, 28, 16); }, "", kNotMistgale},
        {"slots rising by one", Arcade(3), [](auto& b) { PutU32(b, 24, 1); PutU32(b, 28, 2); }, "", kMistgaleNewFormat},
        {"slot 0xFFFFFFFF", Arcade(2), [](auto& b) { PutU32(b, 24, 0xFFFFFFFFu); }, "", kNotMistgale},
        {"slot pointing at the header once wrapped", Arcade(2), [](auto& b) { PutU32(b, 24, 0xFFFFFFC4u); }, "",
         kNotMistgale},
        {"the last usable slot", Arcade(2), [](auto& b) { PutU32(b, 24, 0xFFFFFFBCu); }, "", kMistgaleNewFormat},
        {"one past the last usable slot", Arcade(2), [](auto& b) { PutU32(b, 24, 0xFFFFFFBDu); }, "", kNotMistgale},
        {"a record past the end is not the test's business", Arcade(2), [](auto& b) { b.resize(61); }, "",
         kMistgaleNewFormat},
        {"byte 48 set, stageCount below 8: old", Arcade(1), [](auto& b) { PutU8(b, 48, 1); }, "", kMistgaleOldFormat},
        {"byte 55 set, stageCount below 8: old", Arcade(1), [](auto& b) { PutU8(b, 55, 1); }, "", kMistgaleOldFormat},
        {"byte 59 set, stageCount below 8: old", Arcade(1), [](auto& b) { PutU8(b, 59, 1); }, "", kMistgaleOldFormat},
        {"old format, 7 stages", Arcade(7, true), None, "", kMistgaleOldFormat},
        {"old format, stageCount 10", Arcade(7, true), [](auto& b) { PutU8(b, 14, 10); }, "", kMistgaleOldFormat},
        {"old format, record 0 opening with 12 zero bytes: taken as new",
         OldWithZeroRecord0(), None, "", kMistgaleNewFormat},
        {"stageCount 8, slot 8 set although unused: old, not rejected", Arcade(8),
         [](auto& b) { PutU32(b, 52, 200); }, "", kMistgaleOldFormat},
        {"stageCount 9, slot 8 below slot 7: old", Arcade(9), [](auto& b) { PutU32(b, 52, 1); }, "", kMistgaleOldFormat},
        {"stageCount 9, slot 9 set although unused: old", Arcade(9), [](auto& b) { PutU32(b, 56, 500); }, "",
         kMistgaleOldFormat},
        {"old format, stageCount 9, record 0 reading as rising slots: taken as new", Arcade(9, true),
         [](auto& b) { PutU32(b, 48, 200); PutU32(b, 52, 300); PutU32(b, 56, 0); }, "", kMistgaleNewFormat},
        {"stageCount 9, bad slot 6 still rejects", Arcade(9), [](auto& b) { PutU32(b, 44, 0); }, "", kNotMistgale},
    };
    // Bytes 48 to 59 are slots 7 to 9 in the new format but record 0 in the old one. So a non-zero
    // or non-rising value there is taken as old rather than rejected, and 12 zero bytes there read
    // as new.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        samples::Bytes image = BuildMistgaleReplay(c.layout);
        c.damage(image);
        ByteView whole(image.data(), image.size());
        EXPECT_EQ(CheckMistgaleReplay(whole, c.fileName), c.expected);
        // Only images of at least kMistgaleTestBytes can be cut to that length; the 59-byte case
        // is checked whole only.
        if (image.size() >= kMistgaleTestBytes) {
            EXPECT_EQ(CheckMistgaleReplay(whole.first(kMistgaleTestBytes), c.fileName), c.expected);
        }
        // The header size each verdict implies: 48 for old, 60 for new, and 0 when
        // ReadMistgaleHeader returns nothing.
        std::size_t header = c.expected == kMistgaleOldFormat ? 48 : c.expected == kMistgaleNewFormat ? 60 : 0;
        // Only unnamed cases, since ReadMistgaleHeader takes no file name and cannot see the
        // extension cases' verdict.
        if (c.fileName[0] == '\0') {
            std::optional<MistgaleHeader> read = ReadMistgaleHeader(whole);
            EXPECT_EQ(read ? read->HeaderSize() : 0, header);
        }
    }
}

// ListedStages is stageCount capped by the format's slots: stageCount 10 lists 10 in the new
// format but 7 in the old, while 3 and 1 list themselves.
TEST(ReadMistgaleHeader, ListsAtMostTheFormatsSlots) {
    struct Case {
        MistgaleLayout layout;
        std::uint8_t stageCount;
        std::size_t listed;
    };
    const std::vector<Case> cases = {
        {Arcade(10), 10, 10},
        {Arcade(7, true), 10, 7},
        {Arcade(3, true), 3, 3},
        {Duel(), 1, 1},
    };
    for (const Case& c : cases) {
        samples::Bytes image = BuildMistgaleReplay(c.layout);
        PutU8(image, 14, c.stageCount);
        auto header = ReadMistgaleHeader(ByteView(image.data(), image.size()));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->ListedStages(), c.listed);
    }
    // 60 zero bytes give month 0, so no header is read.
    samples::Bytes foreign(60, 0);
    EXPECT_FALSE(ReadMistgaleHeader(ByteView(foreign.data(), foreign.size())));
}

}  // namespace
}  // namespace pellan
