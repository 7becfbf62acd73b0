/*
 * Holds the name tables for characters, spell cards and stages and hands them out together as one
 * MistgaleTables. The entries are ordered so that the lookups in mistgale_tables.cpp find them by
 * arithmetic on an index taken from the file. Because of that, each array must keep its exact
 * length and order.
 */
#include "mistgale/mistgale_names.h"

#include <string_view>

namespace pellan {

namespace {

// Two entries per character: romanized, then the Japanese full name.
constexpr std::string_view kCharacterNames[] = {
    "Sayo Hanagaki",     "花垣紗夜",  //
    "Tomoe Kazahaya",    "風早巴",    //
    "Rin Mizuchi",       "水地凛",    //
    "Nagi Tsukishiro",   "月白凪",    //
    "Hotaru Ubame",      "姥目蛍",    //
    "Shizuku Amagiri",   "雨霧雫",    //
    "Akane Hizuki",      "日月茜",    //
    "Kaede Torigoe",     "鳥越楓",    //
    "Mio Hoshikage",     "星影澪",    //
    "Yuzu Kagari",       "篝柚",      //
    "Ren Yukimori",      "雪森蓮",    //
};

// Six per character: three choices of the first card, then three of the second.
constexpr std::string_view kSpellCards[] = {
    "花技・散華",   "花技・花筏",   "花技・落花",   "花奥義・百花繚乱", "花奥義・花冠",   "花奥義・春嵐",
    "風技・旋風",   "風技・疾風",   "風技・鎌鼬",   "風奥義・天翔",     "風奥義・颪",     "風奥義・野分",
    "水技・水輪",   "水技・白波",   "水技・水鏡",   "水奥義・奔流",     "水奥義・渦潮",   "水奥義・瀑布",
    "月技・月輪",   "月技・三日月", "月技・月影",   "月奥義・望月",     "月奥義・朧月", "月奥義・月蝕",
    "灯技・蛍火",   "灯技・宵灯",   "灯技・鬼灯",   "灯奥義・千灯",     "灯奥義・狐火",   "灯奥義・漁火",
    "雨技・時雨",   "雨技・驟雨",   "雨技・霧雨",   "雨奥義・五月雨",   "雨奥義・氷雨",   "雨奥義・天泣",
    "陽技・朝焼",   "陽技・陽炎",   "陽技・日輪",   "陽奥義・天光",     "陽奥義・夕映",   "陽奥義・白夜",
    "羽技・羽撃",   "羽技・小鳥",   "羽技・鳥籠",   "羽奥義・鳳翼",     "羽奥義・渡鳥",   "羽奥義・夜鷹",
    "星技・流星",   "星技・星屑",   "星技・星座",   "星奥義・彗星",     "星奥義・天狼",   "星奥義・銀河",
    "火技・篝火",   "火技・火車",   "火技・火花",   "火奥義・大火",     "火奥義・迎火",   "火奥義・野火",
    "雪技・風花",   "雪技・雪礫",   "雪技・六花",   "雪奥義・吹雪",     "雪奥義・雪崩",   "雪奥義・深雪",
};

// Entries 16 to 19 name no stage.
constexpr std::string_view kStageNames[] = {
    "灯籠の坂道", "古井戸の庭", "霧の渡し場", "鐘楼の屋根", "竹林の小径", "月見の高台", "湖畔の社",
    "雪見の橋",   "夕焼けの野", "星降る丘",   "風車の村",   "石段の参道", "雲海の峠",   "土蔵の町",
    "紅葉の谷",   "水車小屋",   "",           "",           "",           "",           "夜明けの岬",
};

// A table of the wrong length fails to compile, which stops it from shifting lookups. For example,
// a missing character pair would move every later name by two entries.
static_assert(std::size(kCharacterNames) == kMistgaleCharacterNameCount);
static_assert(std::size(kSpellCards) == kMistgaleSpellCardCount);
static_assert(std::size(kStageNames) == kMistgaleStageNameCount);

// The spans point at the static arrays, so the tables outlive every caller.
constexpr MistgaleTables kNames{kCharacterNames, kSpellCards, kStageNames};

}  // namespace

// Every call returns the same constant object.
const MistgaleTables& MistgaleNames() { return kNames; }

}  // namespace pellan
