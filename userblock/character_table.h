#pragma once
// The character tables of the games that name characters in their summaries: each row holds
// the three notations the NameBlt setting chooses from.
#include <span>
#include <string_view>

namespace pellan {

struct CharacterNames {
    std::string_view alphabet;  // NameBlt 0
    std::string_view fullName;  // NameBlt 1: the Japanese full name
    std::string_view written;   // as the game writes it in the summary: the key a value is matched against
};

using CharacterTable = std::span<const CharacterNames>;

// Index of the first row whose written form begins the value, or -1. No row matches an empty
// value.
int FindCharacterRow(CharacterTable table, std::string_view value);

// The character value as NameBlt shows it: the alphabet form (0) or the full name (1) of its
// row, with whatever followed the matched form dropped; the value itself for NameBlt 2 or when
// no row matches. A view into the value or the table.
std::string_view ShownCharacter(CharacterTable table, std::string_view value, int nameBlt);

// Column nameBlt (0 or 1) of the row; the written form for any other value.
std::string_view NameForm(const CharacterNames& row, int nameBlt);

}  // namespace pellan
