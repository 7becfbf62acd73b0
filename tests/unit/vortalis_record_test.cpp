/*
 * Tests how a Vortalis replay header is accepted, decoded and shown. CheckVortalisReplay returns 1
 * or 0 for raw bytes and an optional path, checking size, extension, marker and every table index.
 * DecodeVortalisRecord reads the fields without those range checks. FillVortalisRow and
 * VortalisDetailsText turn a decoded header into list columns and a details text, with an optional
 * version. Bytes that fail the check are still decoded here to show that out-of-range indices give
 * empty text.
 */
#include "tests/support/field_values_printer.h"
#include "vortalis/vortalis_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vortalis/vortalis_names.h"
#include "util/byte_load.h"

namespace pellan {
namespace {

struct Header {
    // The defaults form an accepted header: characters 3 and 23, marker 104, stage 10, colours 0
    // and 5.
    std::uint16_t p1Character = 3, p2Character = 23, marker = 104, stage = 10, p1Colour = 0, p2Colour = 5;
};

Bytes ReplayBytes(const Header& h, std::size_t size = kVortalisHeaderSize) {
    // The buffer is at least a header long so every field can be stored, then resize cuts it down
    // to size; with size 11 the last header byte is dropped.
    Bytes bytes(std::max(size, kVortalisHeaderSize), 0xEE);
    StoreU16(&bytes[kVortalisP1CharacterOffset], h.p1Character);
    StoreU16(&bytes[kVortalisP2CharacterOffset], h.p2Character);
    StoreU16(&bytes[kVortalisMarkerOffset], h.marker);
    StoreU16(&bytes[kVortalisStageOffset], h.stage);
    StoreU16(&bytes[kVortalisP1ColourOffset], h.p1Colour);
    StoreU16(&bytes[kVortalisP2ColourOffset], h.p2Colour);
    bytes.resize(size);
    return bytes;
}

struct CheckCase {
    const char* what;
    Header header;
    std::size_t size;
    std::string_view name;
    // Holds 1 when the replay is accepted, 0 otherwise.
    int expected;
};

TEST(CheckVortalisReplay, EachTestOfTheHeader) {
    const auto withP1 = [](std::uint16_t c) { Header h; h.p1Character = c; return h; };
    const auto withP2 = [](std::uint16_t c) { Header h; h.p2Character = c; return h; };
    const auto withMarker = [](std::uint16_t m) { Header h; h.marker = m; return h; };
    const auto withStage = [](std::uint16_t s) { Header h; h.stage = s; return h; };
    const auto withColours = [](std::uint16_t c1, std::uint16_t c2) { Header h; h.p1Colour = c1; h.p2Colour = c2; return h; };
    // An empty name skips the extension test. A given name must end in .rep in either case, judged
    // on its last path element only, so "/r.rep/a" and "a.rep." fail. The marker is compared as
    // the full 16-bit value, so 104 + 256 fails.
    const std::vector<CheckCase> cases = {
        {"exactly the header", {}, 12, "", 1},
        {"header and match data", {}, 400, "", 1},
        {"one byte short", {}, 11, "", 0},
        {"empty", {}, 0, "", 0},
        {"short, named by path", {}, 11, "/r/a.rep", 0},
        {"extension rep", {}, 12, "/r/a.rep", 1},
        {"extension REP", {}, 12, "C:\\r\\a.REP", 1},
        {"extension rpy", {}, 12, "/r/a.rpy", 0},
        {"no extension", {}, 12, "/r/rep", 0},
        {"rep only in the folder", {}, 12, "/r.rep/a", 0},
        {"name ending in a dot", {}, 12, "/r/a.rep.", 0},
        {"marker 103", withMarker(103), 12, "", 0},
        {"marker 105", withMarker(105), 12, "", 0},
        {"marker 104 + 256", withMarker(104 + 256), 12, "", 0},
        {"character 23", withP1(23), 12, "", 1},
        {"1P character 22, the empty entry", withP1(22), 12, "", 0},
        {"2P character 22, the empty entry", withP2(22), 12, "", 0},
        {"1P character 24", withP1(24), 12, "", 0},
        {"2P character 24", withP2(24), 12, "", 0},
        {"character 0x100", withP1(0x100), 12, "", 0},
        {"character 0xFFFF", withP2(0xFFFF), 12, "", 0},
        {"colours 5 and 0", withColours(5, 0), 12, "", 1},
        {"1P colour 6", withColours(6, 0), 12, "", 0},
        {"2P colour 6", withColours(0, 6), 12, "", 0},
        {"colour 0x100", withColours(0x100, 0), 12, "", 0},
        {"stage 22", withStage(22), 12, "", 1},
        {"stage 23", withStage(23), 12, "", 0},
        {"stage 0xFFFF", withStage(0xFFFF), 12, "", 0},
    };
    for (const CheckCase& c : cases) {
        Bytes bytes = ReplayBytes(c.header, c.size);
        EXPECT_EQ(CheckVortalisReplay(ViewOf(bytes), c.name, VortalisNameTables()), c.expected) << c.what;
    }
}

TEST(VortalisNameTables, OnlyCharacterEntry22IsEmpty) {
    const VortalisNames& names = VortalisNameTables();
    // Entry 22 is the only empty character name, which is why a character of 22 is refused while
    // 23 is accepted.
    for (std::size_t i = 0; i < names.characters.size(); ++i) EXPECT_EQ(names.characters[i].empty(), i == 22) << i;
    for (std::string_view stage : names.stages) EXPECT_FALSE(stage.empty());
}

// A replay with p1 3 in colour 0, p2 23 in colour 5, stage 10.
class VortalisRecord : public ::testing::Test {
protected:
    const VortalisNames& names = VortalisNameTables();
    Bytes replay = ReplayBytes({}, 64);
    // value() throws if decoding fails, so each use needs bytes at least a header long; the index
    // range checks are not part of decoding.
    VortalisHeader Decoded(const Bytes& bytes) { return DecodeVortalisRecord(MemorySource(ViewOf(bytes))).value(); }
};

TEST_F(VortalisRecord, RowFromTheHeader) {
    FieldValues<VortalisField> row;
    // Colours show as list entries, so colour 0 reads "1P" and colour 5 reads "6P".
    FillVortalisRow(Decoded(replay), names, std::nullopt, row);
    const FieldValues<VortalisField> expected = {
        {VortalisField::P1Character, std::string(names.characters[3])},
        {VortalisField::P1Colour, "1P"},
        {VortalisField::P2Character, std::string(names.characters[23])},
        {VortalisField::P2Colour, "6P"},
        {VortalisField::Stage, std::string(names.stages[10])},
    };
    EXPECT_EQ(row, expected);  // the host's bytes: no version column

    // Passing a version adds the Version column that the nullopt call left out.
    FillVortalisRow(Decoded(replay), names, "Ver1.03", row);
    EXPECT_EQ(row.Text(VortalisField::Version), "Ver1.03");
}

TEST_F(VortalisRecord, DetailsTextWithAndWithoutVersionLine) {
    // Each line is a label, a tab and the value, ended by CRLF; the character lines append the
    // colour name in parentheses.
    const std::string players = "1Pキャラ\t" + std::string(names.characters[3]) + "(1P)\r\n" + "2Pキャラ\t" +
                                std::string(names.characters[23]) + "(6P)\r\n";
    const std::string stage = "対戦ステージ\t" + std::string(names.stages[10]) + "\r\n";
    EXPECT_EQ(VortalisDetailsText(Decoded(replay), names, std::nullopt), players + stage);
    // The version line comes last and carries the given text unchanged.
    EXPECT_EQ(VortalisDetailsText(Decoded(replay), names, "Unknown"), players + stage + "Skarnバージョン\tUnknown\r\n");
}

// The row and the details are only asked for accepted replays, but bytes that were not
// accepted must still never index past a table or read past the data.
TEST_F(VortalisRecord, UnacceptedBytesReadNothingOutside) {
    Header h;
    // 24 is one past the character table and 0xFFFF is far past the stages. Both still decode, and
    // their columns come out empty instead of indexing outside the tables.
    h.p1Character = 24;
    h.stage = 0xFFFF;
    Bytes foreign = ReplayBytes(h);
    FieldValues<VortalisField> row;
    FillVortalisRow(Decoded(foreign), names, std::nullopt, row);
    EXPECT_EQ(row.Text(VortalisField::P1Character), "");
    EXPECT_EQ(row.Text(VortalisField::Stage), "");

    Bytes shortBytes(replay.begin(), replay.begin() + 11);
    MemorySource shortSource(ViewOf(shortBytes));
    // Eleven bytes are one short of a header, so decoding gives none.
    EXPECT_FALSE(DecodeVortalisRecord(shortSource));
    // The source's failure flag stays clear, so the decoder turns the short data down without
    // attempting a read past its end.
    EXPECT_FALSE(shortSource.Failed());
}

}  // namespace
}  // namespace pellan
