#include "vortalis/vortalis_names.h"

#include <array>

namespace pellan {

namespace {

// Index 22 names no character: the game never writes it, and a replay that does is rejected.
constexpr std::array<std::string_view, kVortalisCharacterCount> kCharacterNames = {
    "朝比奈 灯", "黒瀬 楓",     "白鳥 澪",   "天城 蒼",   "神代 凛",   "鳴海 詩織",
    "氷室 真琴", "月岡 千歳",   "桐生 葵",   "風間 椿",   "水無瀬 雫", "火野 燈子",
    "宵宮 紫苑", "星野 琥珀",   "雪村 小夜", "柊 環",     "御影 透",   "若葉 芽衣",
    "嵐山 颯",   "薄墨 朧",     "夕凪 紅葉", "暁 千里",   "",          "虚空の番人",
};

constexpr std::array<std::string_view, kVortalisStageCount> kStageNames = {
    "朽ちた時計塔", "霧深き湖畔", "月下の竹林",     "硝子の温室",   "黄昏の駅舎", "雪解けの峠",
    "灯籠流しの川", "錆びた港",   "星見の丘",       "風車の草原",   "忘れられた図書館", "紅葉の参道",
    "地下水路",     "雲上の回廊", "砂時計の砂漠",   "夜明けの屋上", "氷の洞窟",   "古城の中庭",
    "雨の商店街",   "桜並木の坂道", "鏡の迷宮",     "嵐の甲板",     "虚空の玉座",
};

constexpr VortalisNames kNames{kCharacterNames, kStageNames};

}  // namespace

const VortalisNames& VortalisNameTables() { return kNames; }

}  // namespace pellan
