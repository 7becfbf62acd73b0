// The samples of the versus plug-ins: Vortalis replays for Skarn, Mistgale replays of both
// formats for sundrel, a replay of each kind that the tests reject, damaged ones, and the two
// version files. Every replay carries a fixed last write time, so that the version column
// shows the same names on every machine and in every time zone.
#include <string_view>

#include "tools/mistgale_replay_builder.h"
#include "tools/sample_set.h"
#include "tools/vortalis_replay_builder.h"

namespace pellan::samples {

namespace {

Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Newest first; comments, a line of one field and an empty field between two. Written with
// CR LF line ends (Skarn) and LF (sundrel): both read the same.
constexpr std::string_view kSkarnVersions =
    "; Vortalis: the first day of each version\r\n"
    "2005/03/01:Ver1.03\r\n"
    "2005/02/01::Ver1.02a:ignored\r\n"
    "2004/12/30:Ver1.02\r\n"
    "no separator here\r\n";
constexpr std::string_view kSundrelVersions =
    "; Mistgale\n"
    "2006/08/01:Ver1.11\n"
    "2005/12/29:C67体験版\n"
    "2005/08/12:\n";

// Vortalis: the record and its rejections, one field at a time.
void AddVortalis(std::vector<SampleFile>& out) {
    auto add = [&](std::string name, VortalisLayout layout, std::int64_t time) {
        out.push_back({std::move(name), BuildVortalisReplay(layout), time});
    };
    auto addPlayed = [&](std::string name, VortalisLayout layout, std::int64_t time) {
        out.push_back({std::move(name), BuildVortalisReplay(layout), time, SampleFolder::Replays});
    };
    const std::int64_t newest = UtcSeconds(2005, 3, 5, 12, 0);
    VortalisLayout match{.p1Character = 3, .p2Character = 23, .stage = 10, .p1Colour = 0, .p2Colour = 5, .matchBytes = 200};
    addPlayed("vortalis_match.rep", match, newest);
    addPlayed("vortalis_january.rep", {.p1Character = 0, .p2Character = 21, .stage = 1, .p1Colour = 2, .p2Colour = 2},
              UtcSeconds(2005, 1, 31, 23, 30));  // near midnight UTC: the stamp is still 2005/01/31
    addPlayed("vortalis_february.rep", {.p1Character = 5, .p2Character = 5, .stage = 0}, UtcSeconds(2005, 2, 28, 0, 15));
    add("vortalis_before_any.rep", {.p1Character = 1, .p2Character = 2, .stage = 5}, UtcSeconds(2004, 11, 1, 9, 0));
    add("vortalis_head_only.rep", {.p1Character = 23, .p2Character = 21, .stage = 22, .p1Colour = 5, .matchBytes = 0},
        newest);
    add("VORTALIS_CAPS.REP", match, newest);
    add("vortalis_match.rpy", match, newest);  // the right record under another extension

    VortalisLayout bad = match;
    bad.marker = 103;
    add("vortalis_marker103.rep", bad, newest);
    bad = match;
    bad.marker = 105;
    add("vortalis_marker105.rep", bad, newest);
    bad = match;
    bad.p1Character = 22;  // the table's empty entry
    add("vortalis_p1_22.rep", bad, newest);
    bad = match;
    bad.p2Character = 24;
    add("vortalis_p2_24.rep", bad, newest);
    bad = match;
    bad.p2Colour = 6;
    add("vortalis_colour6.rep", bad, newest);
    bad = match;
    bad.stage = 23;
    add("vortalis_stage23.rep", bad, newest);
    Bytes cut = BuildVortalisReplay(match);
    cut.resize(11);
    out.push_back({"vortalis_11_bytes.rep", cut, newest});
}

constexpr std::array<std::uint8_t, 8> kNoName{100, 100, 100, 100, 100, 100, 100, 100};
// "Aldra" and an end byte; "Zed_9+Ko" fills all eight bytes.
constexpr std::array<std::uint8_t, 8> kFiveLetters{0, 37, 29, 43, 26, 92, 0, 0};
constexpr std::array<std::uint8_t, 8> kEightLetters{25, 30, 29, 75, 61, 62, 10, 40};

MistgaleRecordLayout Record(std::uint8_t character, std::uint8_t stage, std::uint8_t colour = 0) {
    return {.character = character, .card1 = std::uint8_t(character % 3), .card2 = std::uint8_t((character + 1) % 3),
            .colour = colour, .stage = stage};
}

std::vector<MistgaleRecordLayout> Stages(std::size_t count) {
    std::vector<MistgaleRecordLayout> records;
    for (std::size_t i = 0; i < count; ++i) records.push_back(Record(std::uint8_t(i % 11), std::uint8_t(i + 1), i % 2));
    return records;
}

// Mistgale: duel, story and arcade in both formats, names of 0, 5 and 8 letters, numbered and
// other file names, values outside the tables, records past the end, and each rejection.
void AddMistgale(std::vector<SampleFile>& out) {
    auto add = [&](std::string name, const Bytes& image, std::int64_t time) { out.push_back({std::move(name), image, time}); };
    auto addPlayed = [&](std::string name, const Bytes& image, std::int64_t time) {
        out.push_back({std::move(name), image, time, SampleFolder::Replays});
    };
    const std::int64_t newest = UtcSeconds(2006, 8, 20, 18, 0);
    const std::int64_t trial = UtcSeconds(2005, 12, 29, 10, 0);

    MistgaleLayout duel{.name = kFiveLetters, .p1Character = 2, .p1Card1 = 1, .p1Card2 = 2, .p1Colour = 1,
                      .difficulty = 0, .records = {Record(7, 12, 0)}};
    addPlayed("replay001.rep", BuildMistgaleReplay(duel), newest);
    MistgaleLayout oldDuel = duel;
    oldDuel.oldFormat = true;
    oldDuel.name = kNoName;
    addPlayed("replay002.rep", BuildMistgaleReplay(oldDuel), trial);

    MistgaleLayout story{.name = kEightLetters, .p1Character = 9, .difficulty = 2, .records = Stages(5)};
    addPlayed("replay010.rep", BuildMistgaleReplay(story), newest);
    MistgaleLayout oldStory = story;
    oldStory.oldFormat = true;
    oldStory.difficulty = 4;
    oldStory.records = Stages(10);  // ten stages in a header with room for seven: seven are listed
    add("REPLAY011.REP", BuildMistgaleReplay(oldStory), trial);

    MistgaleLayout arcade{.name = kFiveLetters, .p1Character = 10, .p1Card1 = 2, .difficulty = 7, .records = Stages(10)};
    addPlayed("replay123.rep", BuildMistgaleReplay(arcade), newest);
    MistgaleLayout oldArcade = arcade;
    oldArcade.oldFormat = true;
    oldArcade.difficulty = 5;
    oldArcade.records = Stages(7);
    addPlayed("my_best.rep", BuildMistgaleReplay(oldArcade), UtcSeconds(2005, 8, 13, 1, 0));

    // An old-format replay whose first record begins with twelve zero bytes reads as the new format.
    MistgaleLayout zeroRecord{.oldFormat = true, .difficulty = 1, .records = {MistgaleRecordLayout{.length = 32}}};
    add("replay020.rep", BuildMistgaleReplay(zeroRecord), newest);

    // Values outside the tables: character 11, card choice 3 and stage 17 (an empty entry) and 25.
    MistgaleLayout outside = duel;
    outside.records = {{.character = 11, .card1 = 3, .card2 = 0, .colour = 2, .stage = 25}};
    add("replay030.rep", BuildMistgaleReplay(outside), newest);
    MistgaleLayout emptyStage = arcade;
    emptyStage.records = {Record(1, 17), Record(4, 30)};
    add("replay031.rep", BuildMistgaleReplay(emptyStage), newest);

    // Records past the end: a duel of the header alone, and an arcade cut inside its third record.
    MistgaleLayout headerOnly = duel;
    headerOnly.records.clear();
    add("replay040.rep", BuildMistgaleReplay(headerOnly), newest);
    Bytes cut = BuildMistgaleReplay(arcade);
    cut.resize(60 + 16 * 2 + 3);
    add("replay041.rep", cut, newest);
    add("replay042.rpy", BuildMistgaleReplay(duel), newest);  // another extension

    // Rejections.
    Bytes image = BuildMistgaleReplay(duel);
    PutU8(image, 8, 13);
    add("mistgale_month13.rep", image, newest);
    image = BuildMistgaleReplay(arcade);
    PutU32(image, 20, 4);
    add("mistgale_slot0.rep", image, newest);
    image = BuildMistgaleReplay(story);
    PutU32(image, 44, 0xFFFFFFFFu);  // slot 6, beyond stageCount 5
    add("mistgale_unused_slot.rep", image, newest);
    image = BuildMistgaleReplay(arcade);
    PutU32(image, 28, 0xFFFFFFFFu);
    add("mistgale_slot_ffffffff.rep", image, newest);
    image = BuildMistgaleReplay(arcade);
    PutU32(image, 32, 8);  // slot 3 below slot 2
    add("mistgale_decreasing.rep", image, newest);
    image = BuildMistgaleReplay(headerOnly);
    image.resize(59);
    add("mistgale_59_bytes.rep", image, newest);
}

}  // namespace

void AddVersusSamples(std::vector<SampleFile>& out) {
    AddVortalis(out);
    AddMistgale(out);
    out.push_back({"zero.rep", Bytes{}, UtcSeconds(2005, 3, 5, 12, 0)});
    out.push_back({"SkarnVersion.txt", TextBytes(kSkarnVersions), std::nullopt, SampleFolder::BesidePlugins});
    out.push_back({"sundrelVersion.txt", TextBytes(kSundrelVersions), std::nullopt, SampleFolder::BesidePlugins});
}

}  // namespace pellan::samples
