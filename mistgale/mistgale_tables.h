#pragma once
// The per-game names a Mistgale replay refers to by index. The plug-in supplies them as data;
// every lookup checks the index against the table it is given, so a value from a file that
// lies outside a table (or a table shorter than expected) gives the empty text.
#include <cstdint>
#include <span>
#include <string_view>

namespace pellan {

struct MistgaleTables {
    std::span<const std::string_view> characterNames;  // 22: entry 2c romanized, 2c + 1 Japanese
    std::span<const std::string_view> spellCards;      // 66: six per character, three per card
    std::span<const std::string_view> stageNames;      // 21: entries 16 to 19 are empty
};

inline constexpr std::size_t kMistgaleCharacterNameCount = 22;
inline constexpr std::size_t kMistgaleSpellCardCount = 66;
inline constexpr std::size_t kMistgaleStageNameCount = 21;

// The NameBlt setting: how characters are named.
enum class MistgaleNameForm : int { Romanized = 0, Japanese = 1 };

// The name of character c in the chosen form.
std::string_view MistgaleCharacterName(const MistgaleTables& tables, std::uint8_t character, MistgaleNameForm form);
// First (card 0) or second (card 1) spell card of a character for a choice of 0 to 2.
std::string_view MistgaleSpellCard(const MistgaleTables& tables, std::uint8_t character, int card, std::uint8_t choice);
std::string_view MistgaleStageName(const MistgaleTables& tables, std::uint8_t stage);

}  // namespace pellan
