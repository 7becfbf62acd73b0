#pragma once
// The characters of Noctevar as its summaries name them. Rows 0 to 3 are the four teams, rows
// 4 to 11 the eight characters; team t is the pair of rows 4 + 2t and 5 + 2t.
// Alphabet form: a team is two two-letter abbreviations joined by " & ", a character its given
// name. Full name: a team is the two given names joined by a full-width ampersand (as written),
// a character family name, half-width space and given name (the two with katakana names: the
// name in full with a middle dot). As written: family name, full-width space and given name, or
// the katakana given name, a middle dot and a full-width initial.
#include "userblock/character_table.h"

namespace pellan {

inline constexpr CharacterNames kNoctevarCharacterRows[] = {
    {"Sh & Ve", "志乃＆ヴェルナ", "志乃＆ヴェルナ"},
    {"Sa & Ka", "紗夜＆楓", "紗夜＆楓"},
    {"Li & Mi", "リゼット＆澪", "リゼット＆澪"},
    {"Ko & Sa", "琴音＆朔", "琴音＆朔"},
    {"Shino", "朝霧 志乃", "朝霧　志乃"},
    {"Verna", "ヴェルナ・ソルティア", "ヴェルナ・Ｓ"},
    {"Saya", "月代 紗夜", "月代　紗夜"},
    {"Kaede", "鳴海 楓", "鳴海　楓"},
    {"Lisette", "リゼット・ヴァルモア", "リゼット・Ｖ"},
    {"Mio", "千種 澪", "千種　澪"},
    {"Kotone", "白峰 琴音", "白峰　琴音"},
    {"Saku", "柚木 朔", "柚木　朔"},
};

inline constexpr CharacterTable kNoctevarCharacters{kNoctevarCharacterRows};

}  // namespace pellan
