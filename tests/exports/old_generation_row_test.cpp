// The old-generation games: each summary column read through the plug-in as a host reads it.
#include "tests/exports/export_fixture.h"

namespace pellan::exports_test {
namespace {

// The old-generation games: quillet's token lines, the label lines of mossel and peltra, and
// their character tables under each NameBlt. Each case loads a copy of the plug-in beside its
// own settings file and reads one replay in memory form. Every summary column that a case
// does not name must stay empty.

struct OldRowCase {
    const char* what;
    std::string plugin;
    const char* ini;  // null: no settings file
    std::string summary;
    std::vector<std::pair<std::string_view, std::string>> expected;  // column label and slot text
};

void PrintTo(const OldRowCase& c, std::ostream* out) { *out << c.plugin << ": " << c.what; }

const std::string kLongToken = Repeat('t', 510) + "\x82\xA0" + Repeat('u', 88);  // 600 bytes, a lead byte at 510

const OldRowCase kOldRowCases[] = {
    // quillet
    {"every item", "quillet", nullptr,
     "Version 1.00\r\nName Aldren Vey\r\nLevel 3\r\nScene 7\r\nDate 26/12/11 14:30 x\r\nScore 98760\r\nSlow Rate 0.52\r\n",
     {{"バージョン", "1.00"}, {"プレイヤー名", "Aldren"}, {"ステージ", " 3-7"}, {"レベル", "3"}, {"シーン", "7"},
      {"プレイ時刻", "26/12/11 14:30"}, {"スコア", "98760"}, {"処理落ち率", "0.52"}}},
    {"no item: the stage is still composed", "quillet", nullptr, "Name\r\nscore 1\r\nScore\t2\r\n", {{"ステージ", "  -"}}},
    {"the last line of an item wins; the unterminated one is ignored", "quillet", nullptr,
     "Level 10\r\nLevel 12\r\nScene  Ex \r\nDate 1\r\nSlow 0.5\r\nScore 5", {{"ステージ", "12-Ex"}, {"レベル", "12"}, {"シーン", "Ex"}}},
    {"overlong tokens are cut before a whole character", "quillet", nullptr,
     "Name " + kLongToken + "\r\nLevel " + kLongToken + "\r\nDate " + Repeat('d', 300) + " " + Repeat('e', 300) + "\r\n",
     {{"プレイヤー名", Repeat('t', 510)}, {"レベル", Repeat('t', 510)}, {"ステージ", Repeat('t', 510) + "-"},
      {"プレイ時刻", Repeat('d', 300) + " " + Repeat('e', 210)}}},
    // mossel: NameBlt 0 unless the settings say otherwise
    {"team and last word, NameBlt by default", "mossel", nullptr,
     "キャラ名\t志乃＆ヴェルナ\r\n難易度\tNormal\r\nカード名\tNo.206 終の符\r\nゲームのバージョン\t1.00\r\n"
     "バージョン\t9\r\nスコア \t1\r\n\tミス回数\t\t2\r\nボム回数\t\r\n人間率\t50.00",
     {{"キャラ名", "Sh & Ve"}, {"難易度", "Last Word"}, {"カード名", "No.206 終の符"}, {"バージョン", "1.00"},
      {"ミス回数", "2"}}},
    {"NameBlt 1: the full name with a half-width space", "mossel", "[mossel.tvp]\r\nNameBlt=1\r\n",
     "キャラ名\t朝霧　志乃\r\n難易度\tNormal\r\n最終ステージ\t6A\r\nカード名\tNo.206\r\n",
     {{"キャラ名", "朝霧 志乃"}, {"難易度", "Normal"}, {"最終ステージ", "6A"}, {"カード名", "No.206"}}},
    {"NameBlt 2: as written", "mossel", "[mossel.tvp]\r\nNameBlt=2\r\n", "キャラ名\t志乃＆ヴェルナ\r\n",
     {{"キャラ名", "志乃＆ヴェルナ"}}},
    {"NameBlt 3 is out of range", "mossel", "[mossel.tvp]\r\nNameBlt=3\r\n", "キャラ名\tリゼット・Ｖ\r\n",
     {{"キャラ名", "Lisette"}}},
    {"overlong values are cut before a whole character", "mossel", "[mossel.tvp]\r\nNameBlt=1\r\n",
     "プレイヤー名\t" + kLongToken + "\r\nキャラ名\t鳴海　楓" + kLongToken + "\r\nカード名\t" + kLongToken + "\r\n",
     {{"プレイヤー名", Repeat('t', 510)}, {"キャラ名", "鳴海 楓"}, {"カード名", Repeat('t', 510)}}},
    // peltra: NameBlt 2 unless the settings say otherwise
    {"as written by default; Easy shown as a match", "peltra", "[mossel.tvp]\r\nNameBlt=0\r\n",
     "モード\tEasy\r\n使用キャラ\t遥\r\n対戦キャラ\t雫 vs 凛\r\n難易度\tHard\r\nキャラ名\t遥\r\n初期体力\t3\r\n"
     "ゲームのバージョン\t1.02\r\nプレイヤー名\tlast line without CR LF",
     {{"モード", "Match 妖怪 vs 妖怪"}, {"使用キャラ", "遥"}, {"対戦キャラ", "雫 vs 凛"}, {"難易度", "Hard"},
      {"初期体力", "3"}, {"バージョン", "1.02"}}},
    {"NameBlt 0: alphabet forms", "peltra", "[peltra.tvp]\r\nNameBlt=0\r\n",
     "モード\tEasy \r\n使用キャラ\tエルミナ\r\n対戦キャラ\t雫  vs  凛 vs 茜\r\n",
     {{"モード", "Easy "}, {"使用キャラ", "Elmina"}, {"対戦キャラ", "Shizuku vs Rin"}}},
    {"NameBlt 1: full names; what the table cannot resolve stays", "peltra", "[peltra.tvp]\r\nNameBlt=1\r\n",
     "使用キャラ\t真白\r\n対戦キャラ\t雫 vs 凛\r\n対戦キャラ\tノエルさん vs 凛\r\nプレイヤー名\t雫 VS 凛\r\n",
     {{"使用キャラ", "真白"}, {"対戦キャラ", "ノエル・ヴァンシュタイン vs 御影 凛"}, {"プレイヤー名", "雫 VS 凛"}}},
    {"NameBlt 1: an opponent value the table cannot resolve", "peltra", "[peltra.tvp]\r\nNameBlt=1\r\n",
     "対戦キャラ\t雫 VS 凛\r\n使用キャラ\t誰か\r\n", {{"対戦キャラ", "雫 VS 凛"}, {"使用キャラ", "誰か"}}},
    {"overlong opponents are cut before a whole character", "peltra", "[peltra.tvp]\r\nNameBlt=2\r\n",
     "対戦キャラ\t" + kLongToken + "\r\n", {{"対戦キャラ", Repeat('t', 510)}}},
};

TEST(OldGenerationRows, SummaryColumns) {
    for (const OldRowCase& c : kOldRowCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        const PluginCase& plugin = PluginNamed(c.plugin);
        TempDir folder;
        if (c.ini) folder.WriteText("pellan_tvp.ini", c.ini);
        fs::path copy = folder.Path() / (plugin.name + ".tvp");
        std::error_code error;
        fs::copy_file(PluginFile(plugin), copy, error);
        ASSERT_FALSE(error) << error.message();
        PluginLibrary library(copy.string());
        ASSERT_NO_FATAL_FAILURE(ExpectLoaded(library, copy.string()));

        Bytes image = BuildReplay(ReplayWith(plugin, c.summary, "c"));
        DataResult row = CallData(library.GetFileInfoList, image.data(), std::uint32_t(image.size()));
        ASSERT_EQ(row.status, kDone);
        ASSERT_TRUE(row.buffer);
        const int commentSlot = plugin.SlotOf("コメント");
        for (int slot = 3; slot < commentSlot; ++slot) {
            std::string expected;
            for (const auto& [label, value] : c.expected)
                if (plugin.SlotOf(label) == slot) expected = value;
            EXPECT_EQ(SlotText(row.buffer.get(), std::size_t(slot)), expected) << plugin.columns[std::size_t(slot)].label;
        }
        for (const auto& [label, value] : c.expected) EXPECT_GE(plugin.SlotOf(label), 3) << label;
        EXPECT_EQ(SlotText(row.buffer.get(), std::size_t(commentSlot)), "c");
    }
}

// The old generation's comment details buffer is as large as the block's body plus a NUL;
// bytes the game left behind the text's NUL are not handed on.
TEST(OldGenerationRows, CommentDetailsBufferHoldsTheTextAndZeros) {
    for (const std::string name : {"quillet", "mossel", "peltra"}) {
        SCOPED_TRACE(name);
        const PluginCase& plugin = PluginNamed(name);
        PluginLibrary library(PluginFile(plugin));
        ASSERT_NO_FATAL_FAILURE(ExpectLoaded(library, PluginFile(plugin)));
        ReplayLayout replayLayout = ReplayWith(plugin, "x\r\n", "");
        replayLayout.blocks[1].body = std::string("comment\0left over\0", 18);
        Bytes image = BuildReplay(replayLayout);
        DataResult text2 = CallData(library.GetFileInfoText2, image.data(), std::uint32_t(image.size()));
        ASSERT_EQ(text2.status, kDone);
        ASSERT_TRUE(text2.buffer);
        EXPECT_TRUE(HasHostBufferSize(text2.buffer.get(), 19));
        EXPECT_EQ(std::string(text2.buffer.get()), "comment");
        EXPECT_TRUE(AllZero(text2.buffer.get(), 7, 19));
    }
}

}  // namespace
}  // namespace pellan::exports_test
