// Character tables: the prefix match of FindCharacterRow, the notation NameBlt chooses, and the
// byte forms of the per-game tables (a half-width space where the game writes a full-width one
// would make every replay of that character fall through).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/mossel/characters.h"
#include "plugins/peltra/characters.h"
#include "userblock/character_table.h"

namespace pellan {
namespace {

constexpr CharacterNames kRows[] = {
    {"Ab & Cd", "甲＆乙", "甲＆乙"},
    {"Ko", "丙 甲", "丙　甲"},
    {"Kou", "丙 甲太", "丙　甲太"},  // its written form continues row 1's: row 1 wins
    {"Empty", "", ""},               // never matches, not even an empty value
};

TEST(FindCharacterRow, FirstRowWhoseWrittenFormBeginsTheValue) {
    const struct {
        std::string value;
        int row;
    } cases[] = {
        {"甲＆乙", 0},
        {"甲＆乙 and more", 0},
        {"丙　甲", 1},
        {"丙　甲太", 1},
        {"丙 甲", -1},   // half-width space
        {"丙　", -1},     // shorter than every form
        {"", -1},
        {"x丙　甲", -1},  // the form must begin the value
    };
    for (const auto& c : cases) EXPECT_EQ(FindCharacterRow(kRows, c.value), c.row) << c.value;
}

TEST(ShownCharacter, NameBltChoosesTheNotation) {
    const struct {
        std::string value;
        int nameBlt;
        std::string shown;
    } cases[] = {
        {"甲＆乙", 0, "Ab & Cd"},
        {"甲＆乙", 1, "甲＆乙"},
        {"甲＆乙", 2, "甲＆乙"},
        {"丙　甲", 0, "Ko"},
        {"丙　甲", 1, "丙 甲"},
        {"丙　甲（二）", 0, "Ko"},  // what follows the matched form is dropped
        {"丙　甲（二）", 2, "丙　甲（二）"},
        {"丙 甲", 0, "丙 甲"},      // no row: as written
        {"丙　甲", 3, "丙　甲"},    // not a notation of the table
        {"丙　甲", -1, "丙　甲"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownCharacter(kRows, c.value, c.nameBlt), c.shown) << c.value << " " << c.nameBlt;
}

constexpr std::string_view kFullWidthSpace = "\x81\x40";
constexpr std::string_view kFullWidthAmpersand = "\x81\x95";
constexpr std::string_view kMiddleDot = "\x81\x45";

bool IsFullWidthCapital(std::string_view text) {
    return text.size() == 2 && std::uint8_t(text[0]) == 0x82 && std::uint8_t(text[1]) >= 0x60 && std::uint8_t(text[1]) <= 0x79;
}

// The given name of a single character row: after the full-width space, or before the middle dot.
std::string_view GivenName(const CharacterNames& row) {
    std::size_t space = row.written.find(kFullWidthSpace);
    if (space != std::string_view::npos) return row.written.substr(space + kFullWidthSpace.size());
    return row.written.substr(0, row.written.find(kMiddleDot));
}

TEST(NoctevarCharacters, FourTeamsOfTheEightCharactersInTheirByteForms) {
    ASSERT_EQ(kNoctevarCharacters.size(), 12u);
    int katakanaNames = 0;
    for (std::size_t i = 4; i < 12; ++i) {
        const CharacterNames& row = kNoctevarCharacters[i];
        SCOPED_TRACE(row.alphabet);
        std::size_t space = row.written.find(kFullWidthSpace);
        if (space != std::string_view::npos) {
            std::string full(row.written);
            full.replace(space, kFullWidthSpace.size(), " ");
            EXPECT_EQ(row.fullName, full);
        } else {
            ++katakanaNames;
            std::size_t dot = row.written.find(kMiddleDot);
            ASSERT_NE(dot, std::string_view::npos);
            EXPECT_TRUE(IsFullWidthCapital(row.written.substr(dot + kMiddleDot.size())));
            EXPECT_EQ(row.fullName.substr(0, dot + kMiddleDot.size()), row.written.substr(0, dot + kMiddleDot.size()));
            EXPECT_GT(row.fullName.size(), dot + kMiddleDot.size() + 2);
        }
        EXPECT_FALSE(row.alphabet.empty());
        EXPECT_EQ(row.alphabet.find(' '), std::string_view::npos);
    }
    EXPECT_EQ(katakanaNames, 2);
    for (std::size_t t = 0; t < 4; ++t) {
        const CharacterNames& team = kNoctevarCharacters[t];
        const CharacterNames& first = kNoctevarCharacters[4 + 2 * t];
        const CharacterNames& second = kNoctevarCharacters[5 + 2 * t];
        SCOPED_TRACE(team.alphabet);
        EXPECT_EQ(team.fullName, team.written);
        EXPECT_EQ(team.written, std::string(GivenName(first)) + std::string(kFullWidthAmpersand) + std::string(GivenName(second)));
        ASSERT_EQ(team.alphabet.size(), 7u);
        EXPECT_EQ(team.alphabet.substr(2, 3), " & ");
        EXPECT_EQ(team.alphabet.substr(0, 2), first.alphabet.substr(0, 2));
        EXPECT_EQ(team.alphabet.substr(5, 2), second.alphabet.substr(0, 2));
    }
    // Every row can be found by its own written form.
    for (std::size_t i = 0; i < kNoctevarCharacters.size(); ++i)
        EXPECT_EQ(FindCharacterRow(kNoctevarCharacters, kNoctevarCharacters[i].written), int(i));
}

TEST(BloomfreyCharacters, SixteenShortNamesAndTheirFullNames) {
    ASSERT_EQ(kBloomfreyCharacters.size(), 16u);
    int singleNames = 0;
    for (std::size_t i = 0; i < kBloomfreyCharacters.size(); ++i) {
        const CharacterNames& row = kBloomfreyCharacters[i];
        SCOPED_TRACE(row.alphabet);
        std::size_t space = row.fullName.find(' ');
        std::size_t dot = row.fullName.find(kMiddleDot);
        if (space != std::string_view::npos) {
            EXPECT_EQ(row.fullName.substr(space + 1), row.written);  // the given name
        } else if (dot != std::string_view::npos) {
            EXPECT_EQ(row.fullName.substr(0, dot), row.written);  // the first part
        } else {
            ++singleNames;
            EXPECT_EQ(row.fullName, row.written);
        }
        EXPECT_EQ(row.written.find(kFullWidthSpace), std::string_view::npos);
        EXPECT_FALSE(row.alphabet.empty());
        EXPECT_EQ(row.alphabet.find(' '), std::string_view::npos);
        EXPECT_EQ(FindCharacterRow(kBloomfreyCharacters, row.written), int(i)) << "a shorter form comes first";
    }
    EXPECT_EQ(singleNames, 1);
}

}  // namespace
}  // namespace pellan
