/*
 * Turns a decoded replay into the strings shown: MistgaleRowValues fills the row fields, and
 * MistgaleDetailsText builds a text whose lines end in CR LF. Both use the same helpers, which
 * look names up in the context's tables, so any out-of-range index shows as empty text. The
 * difficulty picks the layout. A duel shows record 0 as player 2 with its stage, the story lists
 * stage numbers with opponents, and arcade lists each opponent in full. Parts that come from the
 * file name are left out when it is empty.
 */
#include "mistgale/mistgale_show.h"

#include <cstdio>
#include <optional>

#include "mistgale/mistgale_header.h"
#include "mistgale/mistgale_name.h"
#include "mistgale/mistgale_record.h"
#include "mistgale/mistgale_replay_number.h"

namespace pellan {

namespace {

constexpr std::string_view kDifficultyNames[] = {"Duel",     "Easy",     "Normal",   "Hard",    "Lunatic",
                                                 "Arcade-E", "Arcade-N", "Arcade-H", "Arcade-L"};
// One name per difficulty 0 to 8. The assert keeps this table the same length as
// kMistgaleLastDifficulty allows.
static_assert(std::size(kDifficultyNames) == kMistgaleLastDifficulty + 1);

// The card argument to MistgaleSpellCard: 0 picks among the first card's three choices, 1 among
// the second's.
constexpr int kFirstCard = 0;
constexpr int kSecondCard = 1;

std::string DifficultyName(const MistgaleHeader& header) {
    // Every accepted header has a difficulty of at most 8. The check still turns any larger value
    // into empty text.
    return header.difficulty < std::size(kDifficultyNames) ? std::string(kDifficultyNames[header.difficulty]) : "";
}

std::string DayText(const MistgaleHeader& header) {
    char text[16];
    // Month 3, day 7 gives "03/07".
    std::snprintf(text, sizeof text, "%02u/%02u", unsigned(header.month), unsigned(header.day));
    return text;
}

std::string ColourText(std::uint8_t colour) {
    char text[16];
    // Colours are shown one-based, so colour 1 gives "(2P)". Record colours are not checked by the
    // header test, so any byte value reaches this code.
    std::snprintf(text, sizeof text, "(%dP)", colour + 1);
    return text;
}

std::string NumberText(unsigned number) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", number);
    return text;
}

// A character's name, for the players whose colour is shown followed by it.
std::string CharacterText(const MistgaleShowContext& c, std::uint8_t character, std::optional<std::uint8_t> colour) {
    // An unknown character gives an empty name, still followed by the colour when one is passed.
    std::string text(MistgaleCharacterName(c.tables, character, c.nameForm));
    if (colour) text += ColourText(*colour);
    return text;
}

std::string Card(const MistgaleShowContext& c, std::uint8_t character, int card, std::uint8_t choice) {
    return std::string(MistgaleSpellCard(c.tables, character, card, choice));
}

// Player 1's colour is shown in duels and arcade, not in the story.
std::optional<std::uint8_t> P1Colour(const MistgaleHeader& header) {
    // Difficulties 1 to 4 hide the colour. Duel (0) and arcade (5 to 8) show it.
    if (header.IsStory()) return std::nullopt;
    return header.p1Colour;
}

// The details lines of one opponent: its name and colour and its two cards.
void AppendOpponent(std::string& text, const MistgaleShowContext& c, const MistgaleStageRecord& record) {
    // Opponents always show their colour, whatever the difficulty.
    text += " キャラ名\t\t" + CharacterText(c, record.character, record.colour) + "\r\n";
    text += " スペルカード壱符\t" + Card(c, record.character, kFirstCard, record.card1) + "\r\n";
    text += " スペルカード弐符\t" + Card(c, record.character, kSecondCard, record.card2) + "\r\n";
}

void AppendDuel(std::string& text, const MistgaleShowContext& c, const MistgaleReplay& replay) {
    std::optional<MistgaleStageRecord> record = replay.Record(0);
    // When record 0 lies past the end of the data, nothing of player 2 is written. The player 1
    // block before it stays.
    if (!record) return;
    text += "2P\r\n";
    AppendOpponent(text, c, *record);
    text += "\r\n";
    text += "対戦ステージ\t" + std::string(MistgaleStageName(c.tables, record->stage)) + "\r\n";
}

void AppendStory(std::string& text, const MistgaleShowContext& c, const MistgaleReplay& replay) {
    // ListedStages caps stageCount at the format's slot count. Absent records are skipped without
    // a blank line.
    for (std::size_t i = 0; i < replay.header.ListedStages(); ++i) {
        std::optional<MistgaleStageRecord> record = replay.Record(i);
        if (!record) continue;
        // Story lines are numbered by the record's own stage byte, not by its position.
        text += "STAGE " + NumberText(record->stage) + "\t\t" + CharacterText(c, record->character, std::nullopt) + "\r\n";
    }
}

void AppendArcade(std::string& text, const MistgaleShowContext& c, const MistgaleReplay& replay) {
    for (std::size_t i = 0; i < replay.header.ListedStages(); ++i) {
        std::optional<MistgaleStageRecord> record = replay.Record(i);
        if (!record) continue;
        // Arcade numbers by position instead, so the record at index 2 shows as STAGE 3.
        text += "STAGE " + NumberText(unsigned(i + 1)) + "\r\n";
        AppendOpponent(text, c, *record);
        text += " 対戦ステージ\t" + std::string(MistgaleStageName(c.tables, record->stage)) + "\r\n";
        text += "\r\n";
    }
}

}  // namespace

std::string_view MistgaleFormatLabel(int format) {
    switch (format) {
        // Only format codes 2 and 3 have labels. Any other value leaves the Format field empty.
        case kMistgaleOldFormat: return "C67体験版～Ver1.10";
        case kMistgaleNewFormat: return "Ver1.11～";
        default: return {};
    }
}

FieldValues<MistgaleField> MistgaleRowValues(const MistgaleReplay& replay, const MistgaleShowContext& c) {
    using enum MistgaleField;
    FieldValues<MistgaleField> row;
    const MistgaleHeader& header = replay.header;
    // Number and Version are set only when there is a file name. Otherwise they stay unset.
    if (!c.fileName.empty()) row.Set(Number, MistgaleReplayNumberText(c.fileName));
    row.Set(Player, DecodePlayerName(ByteView(replay.name)));
    row.Set(Date, DayText(header));
    row.Set(Difficulty, DifficultyName(header));
    row.Set(P1, CharacterText(c, header.p1Character, P1Colour(header)));
    row.Set(P1Card1, Card(c, header.p1Character, kFirstCard, header.p1Card1));
    row.Set(P1Card2, Card(c, header.p1Character, kSecondCard, header.p1Card2));
    // The player 2 fields and Stage are set only in a duel whose record 0 is present. In story and
    // arcade they stay unset.
    if (header.IsDuel()) {
        if (std::optional<MistgaleStageRecord> record = replay.Record(0)) {
            row.Set(P2, CharacterText(c, record->character, record->colour));
            row.Set(P2Card1, Card(c, record->character, kFirstCard, record->card1));
            row.Set(P2Card2, Card(c, record->character, kSecondCard, record->card2));
            row.Set(Stage, MistgaleStageName(c.tables, record->stage));
        }
    }
    if (!c.fileName.empty()) row.Set(Version, c.versionName);
    row.Set(Format, MistgaleFormatLabel(header.format));
    return row;
}

std::string MistgaleDetailsText(const MistgaleReplay& replay, const MistgaleShowContext& c) {
    const MistgaleHeader& header = replay.header;
    std::string text;
    text += "プレイヤー名\t" + DecodePlayerName(ByteView(replay.name)) + "\r\n";
    text += "プレイ時刻\t" + DayText(header) + "\r\n";
    text += "難易度\t\t" + DifficultyName(header) + "\r\n";
    // Like the row, the version line needs a file name.
    if (!c.fileName.empty()) text += "推定バージョン\t" + std::string(c.versionName) + "\r\n";
    text += "\r\n1P\r\n";
    text += " キャラ名\t\t" + CharacterText(c, header.p1Character, P1Colour(header)) + "\r\n";
    text += " スペルカード壱符\t" + Card(c, header.p1Character, kFirstCard, header.p1Card1) + "\r\n";
    text += " スペルカード弐符\t" + Card(c, header.p1Character, kSecondCard, header.p1Card2) + "\r\n";
    text += "\r\n";
    // Difficulty 0 is a duel and 1 to 4 are story. Everything else, including 5 to 8, takes the
    // arcade layout.
    if (header.IsDuel())
        AppendDuel(text, c, replay);
    else if (header.IsStory())
        AppendStory(text, c, replay);
    else
        AppendArcade(text, c, replay);
    return text;
}

}  // namespace pellan
