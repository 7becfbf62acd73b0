// tvphost's tables on a terminal: no line wider than the terminal, the folder named once above
// the files it holds, the widest cells cut, and a block of "label: value" lines per file where
// a table cannot fit; --wide and redirected output print the whole table as ever. The layout
// is checked on reports made here, the program itself on pseudo-terminals of 80 and 200
// columns over the sample replays.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/terminal_table.h"
#include "host/text_encoding.h"
#include "tests/support/test_support.h"
#include "tests/terminal/plugin_fixture.h"
#include "tests/terminal/pty_session.h"
#include "tools/replay_builder.h"
#include "tools/sample_set.h"

namespace pellan::testing {
namespace {

using host::CharWidths;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Columns of a line as a terminal counts them, worked out apart from the code under test for
// the characters these listings hold: CJK, kana and full-width forms take two, the rest one.
std::size_t TerminalColumnsOf(const std::string& line) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < line.size();) {
        unsigned char b = line[i];
        std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        std::uint32_t cp = length == 1 ? b : b & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length && i + k < line.size(); ++k) cp = cp << 6 | (line[i + k] & 0x3F);
        bool wide = (cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xFF01 && cp <= 0xFF60) || (cp >= 0xAC00 && cp <= 0xD7A3);
        columns += wide ? 2 : 1;
        i += length;
    }
    return columns;
}

std::size_t WidestLine(const std::string& text) {
    std::size_t widest = 0;
    for (const std::string& line : Lines(text)) widest = std::max(widest, TerminalColumnsOf(line));
    return widest;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

const std::string kEllipsis = U8(u8"…");

TEST(TerminalText, CountsColumnsAsATerminalShowsThem) {
    struct Case {
        const char8_t* text;
        bool ambiguousWide;
        std::size_t expected;
    } const cases[] = {
        {u8"varesk_01.rpy", false, 13},
        {u8"ファイル名", false, 10},
        {u8"ｱｲｳ", false, 3},              // half-width kana
        {u8"ＫＯＲＶＩＮ", false, 12},    // full-width letters
        {u8"e\u0301", false, 1},          // a combining accent takes no column
        {u8"漢字\U0001F600", false, 6},   // an emoji is wide too
        {u8"…↵", false, 2},               // ambiguous width: narrow on a terminal ...
        {u8"…↵", true, 4},                // ... wide on an East Asian console
        {u8"★○×", true, 6},
        // bytes that are no UTF-8 (a Shift-JIS file name on Linux): one replacement character each
        {u8"\x82\xA0\x82\xA2.rpy", false, 8},
        {u8"\xFF" u8"abc", false, 4},
        {u8"\xE3\x82" u8"a", false, 3},  // a sequence cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.text));
        EXPECT_EQ(host::DisplayWidth(U8(c.text), CharWidths{c.ambiguousWide}), c.expected);
    }
}

TEST(TerminalText, CutsBetweenCharactersAndEndsWithAnEllipsis) {
    struct Case {
        const char8_t* text;
        std::size_t width;
        bool ambiguousWide;
        const char8_t* expected;
    } const cases[] = {
        {u8"first clear!", 12, false, u8"first clear!"},
        {u8"first clear!", 8, false, u8"first c…"},
        {u8"ボス戦で被弾", 7, false, u8"ボス戦…"},
        {u8"ボス戦で被弾", 8, false, u8"ボス戦…"},  // half a character left: it stays empty
        {u8"ボス戦で被弾", 8, true, u8"ボス戦…"},
        {u8"ボス戦で被弾", 7, true, u8"ボス…"},
        {u8"abc", 0, false, u8""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.text) + " in " + std::to_string(c.width));
        std::string cut = host::CutToWidth(U8(c.text), c.width, CharWidths{c.ambiguousWide});
        EXPECT_EQ(cut, U8(c.expected));
        EXPECT_LE(host::DisplayWidth(cut, CharWidths{c.ambiguousWide}), c.width);
    }
}

TEST(TerminalText, WrapsLongLinesBetweenCharacters) {
    EXPECT_EQ(host::WrapToWidth(U8(u8"ab漢字cdef"), 4), (std::vector<std::string>{U8(u8"ab漢"), U8(u8"字cd"), "ef"}));
    // A wide character that would stand half past the edge begins the next line.
    EXPECT_EQ(host::WrapToWidth(U8(u8"abc漢字"), 4), (std::vector<std::string>{"abc", U8(u8"漢字")}));
    EXPECT_EQ(host::WrapToWidth("", 4), std::vector<std::string>{""});
}

// A report of one plug-in: file name, comment, score (right-aligned), folder and as many more
// columns as asked, over three files in two folders.
host::PluginReport Report(std::size_t extraColumns) {
    host::PluginReport report;
    report.description.file = "test.tvp";
    report.description.info[1] = "Test";
    report.description.columns = {{U8(u8"ファイル名"), 0, 0, kFileName},
                                  {U8(u8"コメント"), 0, 0, kPluginFills},
                                  {U8(u8"スコア"), 1, 1, kPluginFills},
                                  {U8(u8"ディレクトリ"), 0, 0, kDirectory}};
    for (std::size_t i = 0; i < extraColumns; ++i)
        report.description.columns.push_back({U8(u8"項目") + std::to_string(i), 0, 0, kPluginFills});
    struct File {
        const char* name;
        std::string comment;
        const char* folder;
    } const files[] = {
        {"a_01.rpy", U8(u8"ボス戦で被弾\r\n二行目のコメント\r\n") + std::string(60, 'x'), "/replays/mine"},
        {"a_02.rpy", "short", "/replays/mine"},
        {"b_01.rpy", "", "/replays/theirs"},
    };
    for (const File& f : files) {
        host::ListedFile file;
        file.path = std::string(f.folder) + "/" + f.name;
        file.cells = {f.name, f.comment, "12345", f.folder};
        for (std::size_t i = 0; i < extraColumns; ++i) file.cells.push_back("value " + std::to_string(i));
        report.files.push_back(file);
    }
    return report;
}

TEST(TerminalTable, FitsTheTerminalAsATableOrAsBlocks) {
    struct Case {
        const char* name;
        std::size_t extraColumns;
        std::size_t columns;
        bool table;      // else a block per file
        bool cutsCells;  // the comment shows its start and an ellipsis
    } const cases[] = {
        {"four columns on 200", 0, 200, true, false},
        {"four columns on 80", 0, 80, true, true},
        {"four columns on 40", 0, 40, true, true},
        {"four columns on 30", 0, 30, false, true},
        {"seventeen columns on 80", 13, 80, false, true},
        {"seventeen columns on 200", 13, 200, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = host::TerminalTable(Report(c.extraColumns), {c.columns, {}});
        EXPECT_LE(WidestLine(text), c.columns) << text;
        // Each folder once, on a line of its own, and in no row.
        EXPECT_EQ(Count(text, U8(u8"ディレクトリ: /replays/mine\n")), 1u) << text;
        EXPECT_EQ(Count(text, U8(u8"ディレクトリ: /replays/theirs\n")), 1u) << text;
        EXPECT_EQ(Count(text, "/replays/"), 2u) << text;
        EXPECT_EQ(Count(text, "-[ file "), c.table ? 0u : 3u) << text;
        EXPECT_EQ(Count(text, U8(u8"ファイル名 ")), c.table ? 2u : 0u) << text;  // a heading line per folder
        EXPECT_EQ(text.find(kEllipsis) != std::string::npos, c.cutsCells) << text;
        EXPECT_NE(text.find(U8(u8"ボス戦")), std::string::npos) << text;
        EXPECT_NE(text.find("12345"), std::string::npos) << text;
        for (std::size_t i = 0; i < c.extraColumns; ++i)
            EXPECT_NE(text.find(U8(u8"項目") + std::to_string(i)), std::string::npos) << text;
    }
}

TEST(TerminalTable, CutsTheWidestCellFirst) {
    std::string text = host::TerminalTable(Report(0), {80, {}});
    for (const char* name : {"a_01.rpy", "a_02.rpy", "b_01.rpy"}) EXPECT_NE(text.find(name), std::string::npos);
    std::vector<std::string> lines = Lines(text);
    auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("a_01.rpy", 0) == 0; });
    ASSERT_NE(row, lines.end()) << text;
    EXPECT_NE(row->find(kEllipsis), std::string::npos) << *row;
    EXPECT_EQ(TerminalColumnsOf(*row), 80u) << *row;  // the cut comment takes what the line has left
    EXPECT_NE(row->find("12345"), std::string::npos) << *row;
}

// The sample replays as a game writes them and the plug-ins with the version files beside them.
struct SampleFolders {
    TempDir folder;
    std::string replays, plugins;
    SampleFolders() {
        namespace fs = std::filesystem;
        EXPECT_TRUE(samples::WriteSampleSet(folder.path()));
        replays = folder.File("replays");
        plugins = folder.File("plugins");
        fs::create_directory(plugins);
        for (const auto& entry : fs::directory_iterator(PELLAN_PLUGIN_DIR))
            if (entry.path().extension() == ".tvp") fs::copy_file(entry.path(), fs::path(plugins) / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(folder.File("version-files")))
            fs::copy_file(entry.path(), fs::path(plugins) / entry.path().filename());
    }
};

// What tvphost prints on a terminal of that many columns, its line ends as written.
std::string OnTerminal(const std::vector<std::string>& arguments, unsigned short columns) {
    PtySession session([&] {
        struct winsize size {};
        size.ws_row = 50;
        size.ws_col = columns;
        ::ioctl(STDOUT_FILENO, TIOCSWINSZ, &size);
        ::unsetenv("COLUMNS");
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        return 127;
    });
    EXPECT_EQ(session.Finish(), 0) << session.Output();
    std::string text;
    for (const std::string& line : Lines(session.Output())) text += line + "\n";
    return text;
}

std::string Redirected(const std::vector<std::string>& arguments) {
    std::string command;
    for (const std::string& argument : arguments) command += "'" + argument + "' ";
    std::FILE* pipe = ::popen((command + "</dev/null 2>/dev/null").c_str(), "r");
    std::string text;
    char chunk[4096];
    for (std::size_t n; pipe && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
    EXPECT_EQ(pipe ? ::pclose(pipe) : -1, 0);
    return text;
}

TEST(TvphostOnATerminal, NoLineIsWiderThanTheTerminal) {
    SampleFolders samples;
    const std::vector<std::string> listing = {PELLAN_TVPHOST, "--plugins", samples.plugins, samples.replays};
    struct Case {
        unsigned short columns;
        const char* table;   // a plug-in shown as a table
        const char* blocks;  // a plug-in shown as blocks, or none
    } const cases[] = {
        {80, nullptr, "== mossel.tvp"},
        {200, "== varesk.tvp", "== mossel.tvp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns");
        std::string text = OnTerminal(listing, c.columns);
        EXPECT_LE(WidestLine(text), c.columns) << text;
        EXPECT_EQ(Count("\n" + text, "\n== "), 8u) << text;  // every plug-in lists some of the replays
        EXPECT_EQ(Count(text, U8(u8"ディレクトリ: ") + samples.replays + "\n"), 8u) << text;
        EXPECT_EQ(Count(text, " | " + samples.replays), 0u) << text;
        auto section = [&](const std::string& heading) {
            std::size_t at = text.find(heading);
            return at == std::string::npos ? std::string() : text.substr(at, text.find("\n== ", at + 1) - at);
        };
        if (c.table) {
            std::string table = section(c.table);
            EXPECT_NE(table.find(U8(u8" | コメント")), std::string::npos) << table;
            EXPECT_NE(table.find(kEllipsis), std::string::npos) << table;  // the long comment, cut
            EXPECT_EQ(Count(table, "-[ file "), 0u) << table;
        }
        std::string blocks = section(c.blocks);
        EXPECT_EQ(Count(blocks, "-[ file "), 4u) << blocks;
        EXPECT_EQ(Count(blocks, U8(u8"\nプレイヤー名: ")), 4u) << blocks;
    }
}

// A replay's texts cannot steer the terminal: control characters reach it as U+FFFD, while a
// file or a pipe gets the bytes as the replay holds them.
TEST(TvphostOnATerminal, ControlCharactersOfAReplayReachNoTerminal) {
    TempDir folder;
    folder.Write("varesk_01.rpy",
                 samples::BuildReplay(samples::ReplayOf("vrsk", "body", {samples::Summary("Name Zed\x1b[2J\r\n"),
                                                                          samples::Comment("a\x1b]0;title\x07 b\bc")})));
    const std::vector<std::string> listing = {PELLAN_TVPHOST, "--plugins", PELLAN_PLUGIN_DIR, folder.Path().string()};
    const std::vector<std::string> details = {PELLAN_TVPHOST, "--plugins", PELLAN_PLUGIN_DIR, folder.File("varesk_01.rpy")};
    const std::string replacement = U8(u8"\uFFFD");
    for (const auto& arguments : {listing, details}) {
        const std::string shown = OnTerminal(arguments, 200);
        EXPECT_EQ(shown.find_first_of("\x1b\x07\b"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Zed" + replacement + "[2J"), std::string::npos) << shown;
        EXPECT_NE(shown.find("a" + replacement + "]0;title" + replacement + " b" + replacement + "c"), std::string::npos)
            << shown;
        const std::string redirected = Redirected(arguments);
        EXPECT_NE(redirected.find("Zed\x1b[2J"), std::string::npos) << redirected;
    }
}

TEST(TvphostOnATerminal, WideAndRedirectedPrintTheWholeTable) {
    SampleFolders samples;
    std::vector<std::string> listing = {PELLAN_TVPHOST, "--plugins", samples.plugins, samples.replays};
    std::string redirected = Redirected(listing);
    EXPECT_GT(WidestLine(redirected), 200u);
    EXPECT_EQ(Count(redirected, U8(u8"ディレクトリ: ")), 0u);
    listing.insert(listing.begin() + 1, "--wide");
    EXPECT_EQ(OnTerminal(listing, 80), redirected);
}

}  // namespace
}  // namespace pellan::testing
