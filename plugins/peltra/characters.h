#pragma once
// The characters of Bloomfrey as its summaries name them, one row each. Alphabet form: the
// given name. Full name: family name, half-width space and given name; the parts joined by
// middle dots for a name of several parts; the one character with a single name has it alone.
// As written: the short name the game uses, the given name or the first part of the name.
#include "userblock/character_table.h"

namespace pellan {

inline constexpr CharacterNames kBloomfreyCharacterRows[] = {
    {"Haruka", "春日 遥", "遥"},
    {"Shizuku", "氷室 雫", "雫"},
    {"Rin", "御影 凛", "凛"},
    {"Akane", "桐生 茜", "茜"},
    {"Elmina", "エルミナ・ロゼ・クラウディア", "エルミナ"},
    {"Sayo", "東雲 小夜", "小夜"},
    {"Noel", "ノエル・ヴァンシュタイン", "ノエル"},
    {"Mashiro", "真白", "真白"},
    {"Tsumugi", "葛城 紬", "紬"},
    {"Hotaru", "夕凪 蛍", "蛍"},
    {"Shiori", "天羽 詩織", "詩織"},
    {"Akari", "黒瀬 灯", "灯"},
    {"Seraphina", "セラフィナ・オルテンシア", "セラフィナ"},
    {"Yui", "神楽 結", "結"},
    {"Ruri", "七瀬 瑠璃", "瑠璃"},
    {"Chikage", "風祭 千景", "千景"},
};

inline constexpr CharacterTable kBloomfreyCharacters{kBloomfreyCharacterRows};

}  // namespace pellan
