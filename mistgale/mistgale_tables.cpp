/*
 * Looks names up in a MistgaleTables by arithmetic on the file's indices. Every lookup ends in
 * EntryOf, so a bad index or a too-short table gives empty text.
 */
#include "mistgale/mistgale_tables.h"

#include "mistgale/mistgale_header.h"

namespace pellan {

namespace {
constexpr std::size_t kNamesPerCharacter = 2;
constexpr std::size_t kCardsPerCharacter = 6;
constexpr std::size_t kChoicesPerCard = 3;

std::string_view EntryOf(std::span<const std::string_view> table, std::size_t index) {
    // Any index at or past the table's end gives the empty view.
    return index < table.size() ? table[index] : std::string_view();
}
}  // namespace

std::string_view MistgaleCharacterName(const MistgaleTables& tables, std::uint8_t character, MistgaleNameForm form) {
    if (character > kMistgaleLastCharacter) return {};
    std::size_t column = form == MistgaleNameForm::Japanese ? 1 : 0;
    // Character 3 in Japanese is entry 3 * 2 + 1 = 7.
    return EntryOf(tables.characterNames, character * kNamesPerCharacter + column);
}

std::string_view MistgaleSpellCard(const MistgaleTables& tables, std::uint8_t character, int card, std::uint8_t choice) {
    // A choice above 2 would name another card of the character, so it names none.
    if (character > kMistgaleLastCharacter || choice > kMistgaleLastCardChoice || card < 0 || card > 1) return {};
    // Character 2, second card, choice 1 is entry 2 * 6 + 1 * 3 + 1 = 16.
    return EntryOf(tables.spellCards, character * kCardsPerCharacter + std::size_t(card) * kChoicesPerCard + choice);
}

std::string_view MistgaleStageName(const MistgaleTables& tables, std::uint8_t stage) {
    // The stage byte is the index itself. Entries 16 to 19 and anything past 20 give empty text.
    return EntryOf(tables.stageNames, stage);
}

}  // namespace pellan
