/*
 * ReadMistgaleImage reads an open replay through a callback and builds a small image of it: the
 * header and the start of each record, without the match data. The tests compare two walks, one
 * over that image and one over the whole file. Each walk takes the format, the five record fields
 * of every slot, and sundrel's row values and details texts in both name forms, and the two must
 * match across many layouts, cut files and damaged slots. ImageOf's callback fails the test on any
 * read outside the file, and ShortReadFails checks that a failed read fails the build.
 */
#include "versus/mistgale_image.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "plugins/sundrel/mistgale_names.h"
#include "tools/mistgale_replay_builder.h"
#include "versus/mistgale_record.h"
#include "versus/mistgale_show.h"

namespace pellan {
namespace {

using samples::BuildMistgaleReplay;
using samples::MistgaleRecordSpec;
using samples::MistgaleSpec;
using samples::PutU32;
using samples::PutU8;

// What a walk over a replay finds: the format, each slot's record, and what sundrel shows.
struct Walk {
    int format;
    std::vector<std::optional<std::array<std::uint8_t, 5>>> records;
    SlotValues row;
    std::string details;
    std::string japaneseDetails;
    bool operator==(const Walk&) const = default;
};

// Records are read only when a header is found; the row and both details texts are computed even
// for bytes that are not a replay.
Walk WalkOver(ByteView bytes) {
    Walk walk{CheckMistgaleReplay(bytes, {}), {}, {}, {}, {}};
    if (std::optional<MistgaleHeader> header = ReadMistgaleHeader(bytes)) {
        for (std::size_t i = 0; i < kMistgaleNewSlotCount; ++i) {
            std::optional<MistgaleStageRecord> r = ReadMistgaleRecord(bytes, *header, i);
            walk.records.push_back(r ? std::optional(std::array{r->character, r->card1, r->card2, r->colour, r->stage})
                                     : std::nullopt);
        }
    }
    MistgaleShowContext byPath{MistgaleNames(), MistgaleNameForm::Romanized, "/r/replay012.rep", "v1.11a"};
    MistgaleShowContext japanese{MistgaleNames(), MistgaleNameForm::Japanese, "/r/replay012.rep", "v1.11a"};
    walk.row = MistgaleRowValues(bytes, byPath);
    walk.details = MistgaleDetailsText(bytes, byPath);
    walk.japaneseDetails = MistgaleDetailsText(bytes, japanese);
    return walk;
}

// The image read from file the way the plug-in reads an open replay; every read must lie
// inside the file.
Bytes ImageOf(const samples::Bytes& file) {
    auto append = [&file](std::uint32_t offset, std::uint32_t count, Bytes& out) {
        // The sum is taken in 64 bits so that a large offset plus count cannot wrap past the size
        // check.
        if (std::uint64_t(offset) + count > file.size()) {
            ADD_FAILURE() << "read of " << count << " bytes at " << offset << " past " << file.size();
            return false;
        }
        out.insert(out.end(), file.begin() + offset, file.begin() + offset + count);
        return true;
    };
    Bytes image;
    EXPECT_TRUE(ReadMistgaleImage(std::uint32_t(file.size()), append, image));
    return image;
}

// Each record's fields vary with its index, so records read from a wrong slot show up; length is
// the size of each record, match data included.
MistgaleSpec Replay(std::uint8_t difficulty, std::size_t records, bool oldFormat = false, std::size_t length = 16) {
    MistgaleSpec layout;
    layout.oldFormat = oldFormat;
    layout.name = {12, 34, 40, 100, 0, 0, 0, 0};
    layout.month = 4;
    layout.day = 9;
    layout.p1Character = 3;
    layout.difficulty = difficulty;
    for (std::size_t i = 0; i < records; ++i)
        layout.records.push_back({std::uint8_t(i % 11), std::uint8_t(i % 3), std::uint8_t((i + 1) % 3),
                                  std::uint8_t(i % 2), std::uint8_t(i), length});
    return layout;
}

// The slots sit at byte 20, four bytes each.
void SetSlot(samples::Bytes& file, std::size_t slot, std::uint32_t value) { PutU32(file, 20 + 4 * slot, value); }

TEST(MistgaleImage, ReadsAsTheWholeFileWithoutTheMatchData) {
    struct Case {
        const char* what;
        MistgaleSpec layout;
        std::size_t cutTo;  // 0: keep the whole file
        void (*damage)(samples::Bytes&);
    };
    auto none = [](samples::Bytes&) {};
    const std::vector<Case> cases = {
        {"new format arcade, 10 stages", Replay(5, 10), 0, none},
        {"new format story, 10 stages", Replay(1, 10), 0, none},
        {"old format arcade, stageCount 10 shows 7", Replay(5, 10, true), 0, none},
        {"old format story, 3 stages", Replay(2, 3, true), 0, none},
        {"duel", Replay(0, 1), 0, none},
        {"duel, old format", Replay(0, 1, true), 0, none},
        {"duel with no record", Replay(0, 0), 0, none},
        {"duel record cut after 6 bytes", Replay(0, 1), 66, none},
        {"duel record of exactly 7 bytes", Replay(0, 1), 67, none},
        {"arcade cut inside record 3", Replay(5, 10), 60 + 2 * 16 + 6, none},
        {"arcade cut to the header", Replay(5, 10), 60, none},
        {"old format arcade cut after record 0", Replay(5, 7, true), 60, none},
        {"records of 1 MB match data", Replay(5, 4, false, 1 << 20), 0, none},
        {"old format records overlapping inside the first 60 bytes", Replay(5, 7, true), 0,
         [](samples::Bytes& f) {
             // Slots 1 to 6 set to 1 to 6 make the old-format records overlap within the first 60
             // bytes.
             for (std::size_t slot = 1; slot < 7; ++slot) SetSlot(f, slot, std::uint32_t(slot));
         }},
        {"slot 1 as far as the test allows", Replay(5, 2), 0, [](samples::Bytes& f) { SetSlot(f, 1, 0xFFFFFFBCu); }},
        {"slots 8 and 9 past the end", Replay(5, 10), 0,
         [](samples::Bytes& f) {
             SetSlot(f, 8, 5000);
             SetSlot(f, 9, 5001);
         }},
        {"not a replay: month 13", Replay(5, 4), 0, [](samples::Bytes& f) { PutU8(f, 8, 13); }},
        {"not a replay: 59 bytes", Replay(5, 4), 59, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        samples::Bytes file = BuildMistgaleReplay(c.layout);
        if (c.cutTo != 0) file.resize(c.cutTo);
        c.damage(file);
        Bytes image = ImageOf(file);
        EXPECT_EQ(WalkOver(ViewOf(image)), WalkOver(ByteView(file.data(), file.size())));
        // The image is at most the test bytes plus one record read per slot, so even the 1 MB
        // records of match data stay out of it.
        EXPECT_LE(image.size(), kMistgaleTestBytes + kMistgaleNewSlotCount * kMistgaleRecordReadBytes);
    }
}

TEST(MistgaleImage, ShortReadFails) {
    samples::Bytes file = BuildMistgaleReplay(Replay(5, 3));
    std::size_t reads = 0;
    // The read with index failing is refused, for the first three reads in turn, and each time
    // ReadMistgaleImage must report failure.
    for (std::size_t failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(failing);
        reads = 0;
        auto append = [&](std::uint32_t offset, std::uint32_t count, Bytes& out) {
            if (reads++ == failing) return false;
            out.insert(out.end(), file.begin() + offset, file.begin() + offset + count);
            return true;
        };
        Bytes image;
        EXPECT_FALSE(ReadMistgaleImage(std::uint32_t(file.size()), append, image));
    }
}

}  // namespace
}  // namespace pellan
