/*
 * Finds the row of a character value by the prefix of its written form, and picks a row's notation
 * by nameBlt. ShownCharacter combines the two and returns the value itself when nameBlt is not 0
 * or 1, or when no row matches.
 */
#include "userblock/character_table.h"

namespace pellan {

int FindCharacterRow(CharacterTable table, std::string_view value) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::string_view written = table[i].written;
        // Rows are tried in table order, so a shorter written form that begins a longer one
        // shadows any later row with that longer form.
        if (!written.empty() && value.substr(0, written.size()) == written) return int(i);
    }
    return -1;
}

std::string_view NameForm(const CharacterNames& row, int nameBlt) {
    switch (nameBlt) {
        case 0: return row.alphabet;
        case 1: return row.fullName;
        default: return row.written;
    }
}

std::string_view ShownCharacter(CharacterTable table, std::string_view value, int nameBlt) {
    if (nameBlt != 0 && nameBlt != 1) return value;
    int row = FindCharacterRow(table, value);
    if (row < 0) return value;
    return NameForm(table[std::size_t(row)], nameBlt);
}

}  // namespace pellan
