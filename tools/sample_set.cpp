#include "tools/sample_set.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>  // not <chrono>: its "µs" has no Shift-JIS form

namespace pellan::samples {

namespace {

struct Game {
    std::string prefix;  // file-name prefix, e.g. "varesk_"
    std::string magic;
    unsigned extraZeros;  // zero bytes the game writes after a text's NUL
    int highest;          // highest replay number
    std::string (*summary)(const std::string& player, int seed);
};

// The new-generation games: "Key value" lines ending in CR LF.
std::string KeyValueSummary(const std::string& player, int seed) {
    static const char* const characters[] = {"イルヴァ（雷符）", "Corvane B", "ミルサ"};
    static const char* const ranks[] = {"Easy", "Normal", "Hard"};
    std::string s = "Version 1.0" + std::to_string(seed % 3) + "\r\n";
    s += "Name " + player + "\r\n";
    s += "Date 26/12/" + std::to_string(10 + seed % 9) + " 2" + std::to_string(seed % 4) + ":15\r\n";
    s += std::string("Chara ") + characters[seed % 3] + "\r\n";
    s += std::string("Rank ") + ranks[seed % 3] + "\r\n";
    s += seed % 2 ? "Stage All Clear\r\n" : "Stage 4\r\n";
    s += "Score " + std::to_string(12345670 * (seed + 1)) + "\r\n";
    s += "Slow Rate " + std::to_string(seed % 5) + ".2" + std::to_string(seed % 10) + "\r\n";
    return s;
}

// Folialux: "Item value" tokens separated by spaces.
std::string TokenSummary(const std::string& player, int seed) {
    std::string s = "Version 1.00\r\nName " + player + "\r\n";
    s += "Level " + std::to_string(1 + seed % 12) + "\r\nScene " + std::to_string(1 + (seed + 4) % 9) + "\r\n";
    s += "Date 26/12/11 14:3" + std::to_string(seed % 10) + "\r\nScore " + std::to_string(98760 * (seed + 1)) + "\r\n";
    s += "Slow Rate 0." + std::to_string(seed % 10) + "0\r\n";
    return s;
}

// Noctevar: Japanese labels, a TAB and the value; teams and single characters, both notations.
std::string NoctevarSummary(const std::string& player, int seed) {
    static const char* const characters[] = {"志乃＆ヴェルナ", "朝霧　志乃", "リゼット・Ｖ", "琴音＆朔", "月代　紗夜（幻）"};
    static const char* const ranks[] = {"Easy", "Normal", "Hard", "Lunatic"};
    std::string s = "ゲームのバージョン\t1.0" + std::to_string(seed % 3) + "\r\n";
    s += "プレイヤー名\t" + player + "\r\n";
    s += "プレイ時刻\t2026/12/11 14:0" + std::to_string(seed % 10) + "\r\n";
    s += std::string("キャラ名\t") + characters[seed % 5] + "\r\n難易度\t" + ranks[seed % 4] + "\r\n";
    s += "最終ステージ\t" + std::to_string(1 + seed % 6) + (seed % 2 ? "A" : "B") + "\r\n";
    s += "ミス回数\t" + std::to_string(seed % 4) + "\r\nボム回数\t" + std::to_string(seed % 3) + "\r\n";
    s += "スコア\t" + std::to_string(4321000 * (seed + 1)) + "\r\n処理落ち率\t0.0" + std::to_string(seed % 10) + "\r\n";
    s += "人間率\t" + std::to_string(40 + seed) + ".50\r\n";
    return s;
}

// Bloomfrey: Japanese labels, a TAB and the value; the mode, the character used and the
// opponents.
std::string BloomfreySummary(const std::string& player, int seed) {
    static const char* const characters[] = {"遥", "エルミナ", "真白", "千景", "ノエル"};
    static const char* const modes[] = {"Easy", "Story", "Match", "Practice"};
    std::string s = "ゲームのバージョン\t1.0" + std::to_string(seed % 3) + "\r\n";
    s += "プレイヤー名\t" + player + "\r\n";
    s += "プレイ時刻\t2026/12/11 14:0" + std::to_string(seed % 10) + "\r\n";
    s += std::string("難易度\t") + (seed % 2 ? "Normal" : "Lunatic") + "\r\nモード\t" + modes[seed % 4] + "\r\n";
    s += std::string("使用キャラ\t") + characters[seed % 5] + "\r\n";
    s += std::string("対戦キャラ\t") + characters[seed % 5] + " vs " + characters[(seed + 2) % 5] + "\r\n";
    s += "初期体力\t" + std::to_string(1 + seed % 5) + "\r\n";
    return s;
}

const std::vector<Game>& Games() {
    static const std::vector<Game> games = {
        {"varesk_", "vrsk", 1, 25, KeyValueSummary}, {"dunmere_", "dnmr", 1, 25, KeyValueSummary},
        {"kolbrin_", "kbrn", 1, 25, KeyValueSummary}, {"quillet_", "qllt", 0, 20, TokenSummary},
        {"mossel_", "MSSL", 0, 15, NoctevarSummary},     {"peltra_", "PLTR", 0, 25, BloomfreySummary},
    };
    return games;
}

// The magic is filled in by the game that adds the replay.
ReplayLayout Replay(std::string body, std::vector<BlockLayout> blocks) { return ReplayOf("", std::move(body), std::move(blocks)); }

std::string Number(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// A comment of 600 bytes whose byte 510 begins a double-byte character.
std::string LongComment() {
    std::string text(510, 'a');
    while (text.size() < 600) text += "あ";
    return text;
}

// Summaries and comments at the edges of the "Key value" reader and of the comment slot.
template <typename Add>
void AddKeyValueEdges(const Game& g, Add add) {
    auto summary = [&](const std::string& text) { return Summary(text, g.extraZeros); };
    auto comment = [&](const std::string& text) { return Comment(text, g.extraZeros); };
    add(Number(15), Replay("", {summary("name lower\r\nNameless\r\nName  Spaced \r\nScore\r\nStage \r\n"
                                        "Rank Normal\r\nRank Hard\r\nVersion 1.00")}));
    add(Number(16), Replay("", {summary("Name LF only\nScore 42\nStage 5\n"), comment("one\ntwo")}));
    add(Number(17), Replay("", {summary("Name Mixed\nScore 10\r\nStage 3"), comment("a\nb\r\nc\rd\r\n")}));
    add(Number(18), Replay("", {comment(std::string(511, 'x'))}));
    add(Number(19), Replay("", {comment(std::string(512, 'y'))}));
    std::string dbcsAt510(510, 'z');
    dbcsAt510 += "漢字";
    add(Number(20), Replay("", {comment(dbcsAt510)}));
}

// Folialux summaries at the edges of the token rules: a one-byte level and a level of one
// double-byte character, a two-word name, dates of one and three tokens, "Slow" without
// "Rate", a tab instead of a space, a lowercase item and an unterminated last line.
template <typename Add>
void AddTokenEdges(const Game& g, Add add) {
    auto summary = [&](const std::string& text) { return Summary(text, g.extraZeros); };
    add(Number(5), Replay("", {summary("Name Aldren Vey\r\nLevel 7\r\nScene 2\r\nDate 26/12/11\r\n"
                                        "Slow 0.52\r\nScore\t500\r\nversion 9\r\nVersion 1.01")}));
    add(Number(6), Replay("", {summary("Version   1.02  \r\nName たろう\r\nLevel Ｅ\r\nScene 1\r\n"
                                        "Date 26/12/11 09:05 JST\r\nScore 1\r\nScore 2\r\nSlow Rate 1.25\r\n")}));
    add(Number(8), Replay("", {summary("Level " + std::string(600, '9') + "\r\nScene 3\r\n")}));
}

// Noctevar summaries at the edges: the last-word card and its bounds, a character written with
// a half-width space, TAB runs, a label with a space before its TAB, a label without a value
// and an unterminated last line.
template <typename Add>
void AddNoctevarEdges(const Game& g, Add add) {
    auto summary = [&](const std::string& text) { return Summary(text, g.extraZeros); };
    add(Number(5), Replay("", {summary("プレイヤー名\tラスト\r\nキャラ名\tヴェルナ・Ｓ\r\n難易度\tNormal\r\n"
                                        "カード名\tNo.210 終夜の符\r\nスコア\t500000\r\n")}));
    add(Number(6), Replay("", {summary("プレイヤー名\t境目\r\nキャラ名\t白峰　琴音\r\n難易度\tNormal\r\n"
                                        "カード名\tNo.205 宵の符\r\n")}));
    add(Number(8), Replay("", {summary("\tプレイヤー名\t\tタブ\r\nキャラ名\t朝霧 志乃\r\nスコア \t1\r\n"
                                        "難易度\tHard\r\n難易度\t\r\nミス回数\t9")}));
    add(Number(9), Replay("", {summary("プレイヤー名\t" + std::string(600, 'P') + "\r\n難易度\tNormal\r\n"
                                        "最終ステージ\t6A\r\nカード名\tNo.215\r\n")}));
}

// Bloomfrey summaries at the edges of the opponent rule: runs of spaces, "VS", one name only,
// an unknown name, a known name with more text, a third name; the mode in other letters.
template <typename Add>
void AddBloomfreyEdges(const Game& g, Add add) {
    auto summary = [&](const std::string& text) { return Summary(text, g.extraZeros); };
    const std::pair<const char*, const char*> opponents[] = {
        {"17", "雫   vs  凛"}, {"18", "雫 VS 凛"}, {"19", "雫"}, {"20", "雫 vs 誰か"}, {"21", "ノエルさん vs 真白 vs 茜"},
    };
    for (const auto& [number, value] : opponents)
        add(number, Replay("", {summary(std::string("プレイヤー名\t対戦") + number + "\r\nモード\tEASY\r\n"
                                        "使用キャラ\t灯\r\n対戦キャラ\t" + value + "\r\n")}));
    add(Number(22), Replay("", {summary("モード\tEasy\r\n使用キャラ\t" + std::string(600, 'C') + "\r\n初期体力\t3")}));
}

void AddGame(const Game& g, std::vector<SampleFile>& out) {
    auto add = [&](const std::string& name, ReplayLayout replayLayout) {
        replayLayout.magic = g.magic;
        out.push_back({g.prefix + name + ".rpy", BuildReplay(replayLayout)});
    };
    // What the game writes: a summary, and the player's comment when there is one.
    auto addPlayed = [&](const std::string& name, ReplayLayout replayLayout) {
        add(name, std::move(replayLayout));
        out.back().folder = SampleFolder::Replays;
    };
    auto summary = [&](const std::string& player, int seed) { return Summary(g.summary(player, seed), g.extraZeros); };
    auto comment = [&](const std::string& text) { return Comment(text, g.extraZeros); };
    std::string body(300, '\x5A');

    addPlayed(Number(1), Replay(body, {summary("Aldren", 1), comment("first clear!")}));
    addPlayed(Number(7), Replay(body, {summary("たろう", 7), comment("ボス戦で被弾\r\n二行目のコメント\r\n三行目")}));
    addPlayed(Number(g.highest), Replay(body, {summary("ＫＯＲＶＩＮ", 3)}));
    addPlayed("udAbCd", Replay(body, {summary("Quorra", 4), comment("user-named replay")}));
    add(Number(g.highest + 1), Replay(body, {comment("no summary, number out of range")}));
    add(Number(2), Replay(body, {TextBlock(2, "other data", 0), summary("Lin", 2), comment("a\nb\r\nc")}));
    add(Number(3), Replay(body, {summary("Nadia", 5), comment(LongComment())}));
    add(Number(4), Replay("", {}));  // no USER blocks at all

    // Damaged replays: each must still give a status code and no crash.
    ReplayLayout offsetPastEnd = Replay(body, {summary("Broken", 6)});
    offsetPastEnd.userOffset = 0x7FFFFFF0;
    add(Number(10), offsetPastEnd);
    ReplayLayout hugeBlock = Replay(body, {BlockLayout{2, "junk", 0xFFFFFFFFu}, summary("Hidden", 7)});
    add(Number(11), hugeBlock);
    ReplayLayout truncated = Replay(body, {summary("Cut", 8), comment("this comment is cut off in the middle")});
    truncated.truncateTo = 16 + body.size() + summary("Cut", 8).body.size() + 12 + 30;
    add(Number(12), truncated);
    out.push_back({g.prefix + Number(13) + ".rpy", Bytes(g.magic.begin(), g.magic.begin() + 3)});  // 3 bytes
    ReplayLayout tinyBlock = Replay(body, {BlockLayout{0, "", 5u}, comment("after a block of size 5")});
    add(Number(14), tinyBlock);
    if (g.summary == KeyValueSummary) AddKeyValueEdges(g, add);
    if (g.summary == TokenSummary) AddTokenEdges(g, add);
    if (g.summary == NoctevarSummary) AddNoctevarEdges(g, add);
    if (g.summary == BloomfreySummary) AddBloomfreyEdges(g, add);
}

}  // namespace

std::vector<SampleFile> SampleSet() {
    std::vector<SampleFile> files;
    for (const Game& game : Games()) AddGame(game, files);
    // A replay of one game under another game's name: its magic does not match.
    ReplayLayout foreign = Replay("", {Summary("Name Stranger\r\n")});
    foreign.magic = "kbrn";
    files.push_back({"varesk_24.rpy", BuildReplay(foreign)});
    // One replay under two more names: with the extension in capitals it is still a replay; as
    // a backup copy it is not, though its bytes are.
    auto first = std::find_if(files.begin(), files.end(), [](const SampleFile& f) { return f.name == "varesk_01.rpy"; });
    Bytes replay = first->bytes;
    files.push_back({"VARESK_05.RPY", replay});
    files.push_back({"varesk_01.rpy.bak", replay});
    files.push_back({"notes.txt", Bytes{'n', 'o', 't', 'e'}});
    AddVersusSamples(files);
    return files;
}

std::int64_t UtcSeconds(int year, unsigned month, unsigned day, unsigned hour, unsigned minute) {
    // Days from the civil date (proleptic Gregorian), counting from March so that the leap day
    // ends the year.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const std::int64_t days = era * 146097 + std::int64_t(dayOfEra) - 719468;
    return days * 86400 + hour * 3600 + minute * 60;
}

bool SetLastWriteUtc(const std::string& path, std::int64_t seconds) {
    std::chrono::sys_seconds utc{std::chrono::seconds(seconds)};
    std::error_code error;
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(utc), error);
    return !error;
}

const char* FolderName(SampleFolder folder) {
    switch (folder) {
        case SampleFolder::Replays: return "replays";
        case SampleFolder::EdgeCases: return "edge-cases";
        case SampleFolder::BesidePlugins: return "version-files";
    }
    return "edge-cases";
}

bool WriteSampleSet(const std::string& folder) {
    for (SampleFolder part : {SampleFolder::Replays, SampleFolder::EdgeCases, SampleFolder::BesidePlugins}) {
        std::error_code error;
        std::filesystem::create_directories(folder + "/" + FolderName(part), error);
        if (error) return false;
    }
    for (const SampleFile& file : SampleSet()) {
        std::string path = folder + "/" + FolderName(file.folder) + "/" + file.name;
        if (!WriteBytes(path, file.bytes)) return false;
        if (file.lastWriteUtc && !SetLastWriteUtc(path, *file.lastWriteUtc)) return false;
    }
    return true;
}

}  // namespace pellan::samples
