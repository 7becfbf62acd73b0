#pragma once
// The one table of the eight plug-ins for every suite: what a host can observe without opening a
// replay (the information strings, the column table and the constants of the exports), the
// bytes the comment editor writes, and the settings and controls of each configuration dialog.
// Written out here independently of the plug-in descriptors and resource headers, so that a
// descriptor or template that drifts is caught. String literals are compiled to Shift-JIS
// (-fexec-charset=CP932), as the plug-ins hold them.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellan::testing {

enum class Family { NewGeneration, OldGeneration, Versus };

struct Column {
    std::string_view label;
    std::int32_t alignRight = 0;
    std::int32_t numberKind = 0;
    std::int32_t hostColumn = 0;
};

// The layouts of the configuration dialog templates; the dialog suite holds each layout's
// controls as designed.
enum class ConfigLayout { Comment103, Comment101, NameAndComment101, ZeroDelete101, Name101 };

// A setting and its controls: radio buttons in value order, or one check box.
struct Choice {
    std::string key;
    std::vector<int> items;
};

// A settings section as stored, the controls checked when the dialog opens over it, and
// clicks that change them.
struct Opening {
    std::string lines;  // the plug-in's section, "\r\n"-separated key=value lines
    std::vector<int> checked;
    std::vector<int> clicks;
};

// Buttons clicked in the dialog, then OK: the controls checked and the keys written.
struct Change {
    std::vector<int> clicks;
    std::vector<int> checked;
    std::vector<std::pair<std::string, std::string>> written;
};

struct ConfigDialogFacts {
    ConfigLayout layout;
    std::vector<Choice> choices;
    std::vector<Opening> openings;  // two: the first closed with Cancel, the second with the close box
    Change change;
};

struct PluginCase {
    std::string name;  // file name without ".tvp"
    Family family;
    std::int32_t revision;
    std::string_view info[4];  // about text, game title, file pattern, file-type description
    std::vector<Column> columns;
    std::int32_t identifyBytes;  // IsSupported with a null source
    std::string magic;           // the four leading bytes of a replay; empty for the versus records
    // What the comment editor writes behind the NUL of the summary and of the comment block.
    unsigned summaryTailZeros = 0, commentTailZeros = 0;
    ConfigDialogFacts config;

    // The USER-block plug-ins have the comment editor; the versus plug-ins edit their record.
    bool UsesUserBlocks() const { return family != Family::Versus; }
    std::string Section() const { return name + ".tvp"; }  // of the shared settings file
    std::size_t RowBytes() const { return columns.size() * 512; }
    std::size_t ColumnTableBytes() const { return (columns.size() + 1) * 128; }
    // The slot of the column with the label, or -1.
    int SlotOf(std::string_view label) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].label == label) return int(i);
        return -1;
    }
};

inline void PrintTo(const PluginCase& plugin, std::ostream* out) { *out << plugin.name; }

inline const Column kFileName{"ファイル名", 0, 0, 3};
inline const Column kLastWrite{"更新日時", 0, 0, 7};
inline const Column kFileSize{"ファイルサイズ", 1, 1, 8};
inline const Column kDirectory{"ディレクトリ", 0, 0, 2};

// varesk and kolbrin share their columns.
inline const std::vector<Column> kGrottamarColumns = {
    kFileName, kLastWrite, {"No."}, {"プレイヤー名"}, {"プレイ時刻"}, {"使用キャラ"}, {"難易度"}, {"ステージ"},
    {"スコア", 1, 1, 0}, {"処理落ち率", 1, 2, 0}, {"バージョン"}, {"コメント"}, kFileSize, kDirectory,
};

inline const std::vector<PluginCase>& AllPlugins() {
    const std::vector<Choice> commentAt1003 = {{"CommentBlt", {1003, 1004, 1005}}};
    const std::vector<Choice> nameAndComment = {{"NameBlt", {1001, 1002, 1006}}, {"CommentBlt", {1003, 1004, 1005}}};
    static const std::vector<PluginCase> plugins = {
        {"varesk", Family::NewGeneration, 2,
         {"TOLVEN Plug-in For Grottamar Ver1.00", "Grottamar", "varesk_*.rpy", "Grottamar リプレイファイル(varesk_*.rpy)"},
         kGrottamarColumns, 4, "vrsk", 1, 1,
         {ConfigLayout::Comment103, commentAt1003,
          {{"CommentBlt=2", {1005}, {1004}}, {"CommentBlt=3", {1003}, {1005}}},
          {{1004}, {1004}, {{"CommentBlt", "1"}}}}},
        {"dunmere", Family::NewGeneration, 2,
         {"TOLVEN Plug-in For Tavernel Ver1.00", "Tavernel", "dunmere_*.rpy", "Tavernel リプレイファイル(dunmere_*.rpy)"},
         {kFileName, kLastWrite, {"No."}, {"プレイヤー名"}, {"プレイ時刻"}, {"ステージ"}, {"スコア", 1, 1, 0},
          {"処理落ち率", 1, 2, 0}, {"バージョン"}, {"コメント"}, kFileSize, kDirectory},
         4, "dnmr", 1, 1,
         {ConfigLayout::Comment103, commentAt1003,
          {{"CommentBlt=1", {1004}, {1005}}, {"CommentBlt=-1", {1003}, {1004}}},
          {{1005}, {1005}, {{"CommentBlt", "2"}}}}},
        {"kolbrin", Family::NewGeneration, 2,
         {"TOLVEN Plug-in For Ventorium Ver1.01", "Ventorium", "kolbrin_*.rpy", "Ventorium リプレイファイル(kolbrin_*.rpy)"},
         kGrottamarColumns, 4, "kbrn", 1, 1,
         {ConfigLayout::Comment103, commentAt1003,
          {{"CommentBlt=2", {1005}, {1003}}, {"CommentBlt=9", {1003}, {1005}}},
          {{1005, 1004}, {1004}, {{"CommentBlt", "1"}}}}},
        {"quillet", Family::OldGeneration, 1,
         {"TOLVEN Plug-in For Folialux Ver1.00", "Folialux", "quillet_*.rpy", "Folialux リプレイファイル(quillet_*.rpy)"},
         {kFileName, kLastWrite, {"No."}, {"バージョン"}, {"プレイヤー名"}, {"ステージ", 1, 0, 0}, {"レベル", 1, 1, 0},
          {"シーン", 1, 1, 0}, {"プレイ時刻"}, {"スコア", 1, 1, 0}, {"処理落ち率", 1, 2, 0}, {"コメント"}, kFileSize,
          kDirectory},
         4, "qllt", 0, 0,
         {ConfigLayout::Comment101, {{"CommentBlt", {1001, 1002, 1003}}},
          {{"CommentBlt=1", {1002}, {1003}}, {"CommentBlt=3", {1001}, {1002}}},
          {{1003}, {1003}, {{"CommentBlt", "2"}}}}},
        {"mossel", Family::OldGeneration, 1,
         {"TOLVEN Plug-in For Noctevar Ver1.00", "Noctevar", "mossel_*.rpy", "Noctevar リプレイファイル(mossel_*.rpy)"},
         {kFileName, kLastWrite, {"No."}, {"プレイヤー名"}, {"プレイ時刻"}, {"キャラ名"}, {"難易度"}, {"最終ステージ"},
          {"カード名"}, {"ミス回数", 1, 1, 0}, {"ボム回数", 1, 1, 0}, {"スコア", 1, 1, 0}, {"処理落ち率", 1, 2, 0},
          {"人間率", 1, 2, 0}, {"バージョン"}, {"コメント"}, kFileSize, kDirectory},
         4, "MSSL", 0, 0,
         {ConfigLayout::NameAndComment101, nameAndComment,
          {{"NameBlt=2\r\nCommentBlt=1", {1004, 1006}, {1001, 1005}}, {"NameBlt=3\r\nCommentBlt=-1", {1001, 1003}, {1002}}},
          {{1002, 1005}, {1002, 1005}, {{"NameBlt", "1"}, {"CommentBlt", "2"}}}}},
        {"peltra", Family::OldGeneration, 1,
         {"TOLVEN Plug-in For Bloomfrey Ver1.00", "Bloomfrey", "peltra_*.rpy", "Bloomfrey リプレイファイル(peltra_*.rpy)"},
         {kFileName, kLastWrite, {"No."}, {"プレイヤー名"}, {"プレイ時刻"}, {"難易度"}, {"モード"}, {"使用キャラ"},
          {"対戦キャラ"}, {"初期体力"}, {"バージョン"}, {"コメント"}, kFileSize, kDirectory},
         4, "PLTR", 1, 0,
         {ConfigLayout::NameAndComment101, nameAndComment,
          {{"NameBlt=1\r\nCommentBlt=2", {1002, 1005}, {1006, 1003}}, {"NameBlt=5\r\nCommentBlt=3", {1003, 1006}, {1004}}},
          {{1001, 1004}, {1001, 1004}, {{"NameBlt", "0"}, {"CommentBlt", "1"}}}}},
        {"Skarn", Family::Versus, 1,
         {"TOLVEN Plug-in For Vortalis Ver1.00", "Skarn", "*.rep", "Skarn リプレイファイル(*rep)"},
         {kFileName, kLastWrite, {"1Pキャラ"}, {"1Pカラー"}, {"2Pキャラ"}, {"2Pカラー"}, {"対戦ステージ"}, {"バージョン"},
          kFileSize, kDirectory},
         12, "", 0, 0,
         {ConfigLayout::ZeroDelete101, {{"ZeroDelete", {1003}}},
          {{"ZeroDelete=7", {1003}, {1003}}, {"ZeroDelete=0", {}, {1003}}},
          {{1003}, {1003}, {{"ZeroDelete", "1"}}}}},
        {"sundrel", Family::Versus, 1,
         {"TOLVEN Plug-in For Mistgale Ver1.00", "Mistgale", "*.rep", "Mistgale リプレイファイル(*rep)"},
         {kFileName, kLastWrite, {"No."}, {"プレイヤー名"}, {"プレイ時刻"}, {"難易度"}, {"1P"}, {"1Pスペルカード壱符"},
          {"1Pスペルカード弐符"}, {"2P"}, {"2Pスペルカード壱符"}, {"2Pスペルカード弐符"}, {"対戦ステージ"}, {"バージョン"},
          {"リプレイ仕様"}, kFileSize, kDirectory},
         60, "", 0, 0,
         {ConfigLayout::Name101, {{"NameBlt", {1001, 1002}}},
          {{"NameBlt=1", {1002}, {1001}}, {"NameBlt=2", {1001}, {1002}}},
          {{1002}, {1002}, {{"NameBlt", "1"}}}}},
    };
    return plugins;
}

inline const PluginCase& PluginNamed(std::string_view name) {
    for (const PluginCase& plugin : AllPlugins())
        if (plugin.name == name) return plugin;
    throw std::runtime_error("no plug-in " + std::string(name));
}

inline std::vector<PluginCase> UserBlockPlugins() {
    std::vector<PluginCase> out;
    for (const PluginCase& plugin : AllPlugins())
        if (plugin.UsesUserBlocks()) out.push_back(plugin);
    return out;
}

inline std::vector<PluginCase> NewGenerationPlugins() {
    std::vector<PluginCase> out;
    for (const PluginCase& plugin : AllPlugins())
        if (plugin.family == Family::NewGeneration) out.push_back(plugin);
    return out;
}

inline std::vector<PluginCase> VersusPlugins() {
    std::vector<PluginCase> out;
    for (const PluginCase& plugin : AllPlugins())
        if (!plugin.UsesUserBlocks()) out.push_back(plugin);
    return out;
}

}  // namespace pellan::testing
