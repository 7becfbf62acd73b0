// Path splitting under both rules: the UTF-8 rule of Linux steps byte by byte, the Shift-JIS
// rule of Windows steps whole characters, so a trail byte 0x5C is no '\' there. Both run here.
#include "util/path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/system_path.h"

namespace pellan {
namespace {

using namespace std::string_view_literals;

struct PathCase {
    std::string_view path;
    std::string_view fileName;
    std::string_view extension;
    std::string_view directory;
};

void ExpectParts(const std::vector<PathCase>& cases, PathEncoding encoding) {
    for (const PathCase& c : cases) {
        std::string shown = ::testing::PrintToString(std::string(c.path)) +
                            (encoding == PathEncoding::ShiftJis ? " (Shift-JIS)" : " (UTF-8)");
        EXPECT_EQ(FileNamePart(c.path, encoding), c.fileName) << shown;
        EXPECT_EQ(ExtensionPart(c.path, encoding), c.extension) << shown;
        EXPECT_EQ(DirectoryPart(c.path, encoding), c.directory) << shown;
    }
}

// The file name and folder under the rule of a file system that knows only '/'.
void ExpectSlashOnlyParts(const std::vector<PathCase>& cases, PathEncoding encoding) {
    for (const PathCase& c : cases) {
        std::string shown = ::testing::PrintToString(std::string(c.path)) +
                            (encoding == PathEncoding::ShiftJis ? " (Shift-JIS, '/' only)" : " (UTF-8, '/' only)");
        EXPECT_EQ(FileNamePart(c.path, encoding, PathSeparators::SlashOnly), c.fileName) << shown;
        EXPECT_EQ(DirectoryPart(c.path, encoding, PathSeparators::SlashOnly), c.directory) << shown;
    }
}

TEST(PathParts, BothRulesSplitAsciiPathsAtTheLastSeparator) {
    const std::vector<PathCase> cases = {
        {"/home/r/varesk_07.rpy"sv, "varesk_07.rpy"sv, "rpy"sv, "/home/r"sv},
        {"C:\\replays\\varesk_07.rpy"sv, "varesk_07.rpy"sv, "rpy"sv, "C:\\replays"sv},
        {"a/b\\c.RPY"sv, "c.RPY"sv, "RPY"sv, "a/b"sv},
        {"a.d/name"sv, "name"sv, ""sv, "a.d"sv},          // a dot in the directory is no extension
        {"dir/name."sv, "name."sv, ""sv, "dir"sv},
        {"dir/.rpy"sv, ".rpy"sv, "rpy"sv, "dir"sv},       // the only dot at the start
        {"x/a.tar.gz"sv, "a.tar.gz"sv, "gz"sv, "x"sv},
        {"x/a.rpy.bak"sv, "a.rpy.bak"sv, "bak"sv, "x"sv},
        {"/a.tvp"sv, "a.tvp"sv, "tvp"sv, "/"sv},          // the root keeps its separator
        {"a/b/"sv, ""sv, ""sv, "a/b"sv},                  // just the one separator goes
        {"a//"sv, ""sv, ""sv, "a/"sv},
        {"a\\"sv, ""sv, ""sv, "a"sv},
        {"/"sv, ""sv, ""sv, "/"sv},
        {""sv, ""sv, ""sv, ""sv},
        {"name.rpy"sv, "name.rpy"sv, "rpy"sv, ""sv},      // a bare file name has no directory
        {"d/a\0/b"sv, "a\0/b"sv, ""sv, "d"sv},           // the path ends at its NUL
    };
    ExpectParts(cases, PathEncoding::Utf8);
    ExpectParts(cases, PathEncoding::ShiftJis);
}

TEST(PathParts, Utf8RuleKeepsEverySeparatorAfterMultiByteSequences) {
    ExpectParts({
                    {"\xE3\x81\x82/b"sv, "b"sv, ""sv, "\xE3\x81\x82"sv},  // "あ" then '/'
                    {"\xE3\x81\x82\xE3\x81\x84.rpy"sv, "\xE3\x81\x82\xE3\x81\x84.rpy"sv, "rpy"sv, ""sv},
                    // 0x95 0x5C would be one Shift-JIS character; in UTF-8 the 0x5C separates.
                    {"d/\x95\\x.rpy"sv, "x.rpy"sv, "rpy"sv, "d/\x95"sv},
                    {"d/\x95\\"sv, ""sv, ""sv, "d/\x95"sv},
                },
                PathEncoding::Utf8);
}

TEST(PathParts, ShiftJisRuleStepsOverTrailBytesThatLookLikeSeparators) {
    ExpectParts({
                    // "表" is 0x95 0x5C: its trail byte is no '\'.
                    {"C:\\\x95\\.rpy"sv, "\x95\\.rpy"sv, "rpy"sv, "C:\\"sv},
                    {"C:\\r\\\x95\\"sv, "\x95\\"sv, ""sv, "C:\\r"sv},
                    // A lead byte pairs with whatever follows, so the '.' after it is no dot.
                    {"d\\a\x81.rpy"sv, "a\x81.rpy"sv, ""sv, "d"sv},
                    {"d\\\x82\xA0.rpy"sv, "\x82\xA0.rpy"sv, "rpy"sv, "d"sv},  // "あ"
                    // A lead byte at the very end stands alone.
                    {"d\\x\x95"sv, "x\x95"sv, ""sv, "d"sv},
                },
                PathEncoding::ShiftJis);
}

// The folder of a path at a root is the root itself: without its separator "C:" would be the
// current folder of drive C and "" the current folder. A drive letter is a root only where '\'
// separates.
TEST(PathParts, ARootKeepsItsSeparator) {
    struct Case {
        std::string_view path;
        std::string_view directory;           // '\' and '/' separate (Windows paths)
        std::string_view slashOnlyDirectory;  // only '/' separates (Linux file system)
    };
    const std::vector<Case> cases = {
        {"/x.rep"sv, "/"sv, "/"sv},
        {"/"sv, "/"sv, "/"sv},
        {"//x.rep"sv, "/"sv, "/"sv},
        {"/home/x.rep"sv, "/home"sv, "/home"sv},
        {"C:\\host.exe"sv, "C:\\"sv, ""sv},
        {"c:/host.exe"sv, "c:/"sv, "c:"sv},
        {"C:\\"sv, "C:\\"sv, ""sv},
        {"C:\\\\x.rep"sv, "C:\\"sv, ""sv},
        {"C:\\d\\x.rep"sv, "C:\\d"sv, ""sv},
        {"C:\\d\\"sv, "C:\\d"sv, ""sv},
        {"\\x.rep"sv, "\\"sv, ""sv},                  // the root of the current drive
        {"\\\\server\\share\\x.rep"sv, "\\\\server\\share"sv, ""sv},
        {"C:x.rep"sv, ""sv, ""sv},                     // drive-relative: no separator, no folder
        {"1:\\x.rep"sv, "1:"sv, ""sv},                 // no drive letter
        {"C:\\\x95\\"sv, "C:\\"sv, ""sv},  // "C:\表": its last byte 0x5C is a trail byte, no separator
    };
    for (const Case& c : cases) {
        for (PathEncoding encoding : {PathEncoding::ShiftJis, PathEncoding::Utf8}) {
            std::string shown = ::testing::PrintToString(std::string(c.path)) +
                                (encoding == PathEncoding::ShiftJis ? " (Shift-JIS)" : " (UTF-8)");
            EXPECT_EQ(DirectoryPart(c.path, encoding, PathSeparators::SlashOnly), c.slashOnlyDirectory) << shown;
            // Under UTF-8 the 0x5C of "表" separates, so only Shift-JIS keeps it in the name.
            if (encoding == PathEncoding::Utf8 && c.path.find('\x95') != std::string_view::npos) continue;
            EXPECT_EQ(DirectoryPart(c.path, encoding), c.directory) << shown;
        }
    }
}

// A name joined to its folder gets exactly one separator between them, also after a root, and
// none when the folder is empty.
TEST(PathInFolder, AddsASeparatorOnlyWhereTheFolderHasNone) {
    struct Case {
        std::string_view folder;
        std::string_view name;
        PathEncoding encoding;
        PathSeparators separators;
        char separator;
        std::string_view path;
    };
    constexpr auto kSjis = PathEncoding::ShiftJis;
    constexpr auto kUtf8 = PathEncoding::Utf8;
    constexpr auto kBoth = PathSeparators::BackslashAndSlash;
    constexpr auto kSlash = PathSeparators::SlashOnly;
    const std::vector<Case> cases = {
        {"/"sv, "pellan_tvp.ini"sv, kUtf8, kSlash, '/', "/pellan_tvp.ini"sv},
        {"/home/p"sv, "pellan_tvp.ini"sv, kUtf8, kSlash, '/', "/home/p/pellan_tvp.ini"sv},
        {"/home/p/"sv, "x"sv, kUtf8, kSlash, '/', "/home/p/x"sv},
        {""sv, "x"sv, kUtf8, kSlash, '/', "x"sv},
        {"/a\\"sv, "x"sv, kUtf8, kSlash, '/', "/a\\/x"sv},  // a folder named "a\" on Linux
        {"C:\\"sv, "pellan_tvp.ini"sv, kSjis, kBoth, '\\', "C:\\pellan_tvp.ini"sv},
        {"C:\\Tools"sv, "pellan_tvp.ini"sv, kSjis, kBoth, '\\', "C:\\Tools\\pellan_tvp.ini"sv},
        {"C:/"sv, "x"sv, kSjis, kBoth, '\\', "C:/x"sv},
        {"\\\\server\\share"sv, "x"sv, kSjis, kBoth, '\\', "\\\\server\\share\\x"sv},
        // "C:\表" ends in the trail byte 0x5C, which is no separator.
        {"C:\\\x95\\"sv, "x"sv, kSjis, kBoth, '\\', "C:\\\x95\\\\x"sv},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathInFolder(c.folder, c.name, c.encoding, c.separators, c.separator), c.path)
            << ::testing::PrintToString(std::string(c.folder)) << " + " << c.name;
}

// A file beside another, as the settings and version files lie beside the plug-in file.
TEST(PathInFolder, TheSystemRulePutsAFileBesideAnother) {
#ifdef _WIN32
    EXPECT_EQ(SystemPathBeside("C:\\p.tvp"sv, "pellan_tvp.ini"sv), "C:\\pellan_tvp.ini");
    EXPECT_EQ(SystemPathBeside("C:\\Tools\\p.tvp"sv, "pellan_tvp.ini"sv), "C:\\Tools\\pellan_tvp.ini");
#else
    EXPECT_EQ(SystemPathBeside("/p.tvp"sv, "pellan_tvp.ini"sv), "/pellan_tvp.ini");
    EXPECT_EQ(SystemPathBeside("/home/p/p.tvp"sv, "pellan_tvp.ini"sv), "/home/p/pellan_tvp.ini");
    EXPECT_EQ(SystemPathBeside("/home/a\\b/p.tvp"sv, "pellan_tvp.ini"sv), "/home/a\\b/pellan_tvp.ini");
#endif
}

TEST(PathParts, TheNativeRuleIsTheSystemsOwn) {
#ifdef _WIN32
    EXPECT_EQ(SystemPathEncoding(), PathEncodingOfCodePage(GetACP()));
#else
    EXPECT_EQ(SystemPathEncoding(), PathEncoding::Utf8);
#endif
    EXPECT_EQ(FileNamePart("d/\x95\\x"sv), FileNamePart("d/\x95\\x"sv, SystemPathEncoding()));
}

// Windows hands out paths in its ANSI code page, so the rule follows the code page: each case
// splits one path under the rule of each code page it names. A name the user sees as "あ.rpy" is
// 0x82 0xA0 '.' under 932 and 0xE3 0x81 0x82 '.' under 65001; its extension must survive in both.
TEST(PathParts, TheRuleFollowsTheAnsiCodePage) {
    struct Case {
        std::vector<unsigned> codePages;
        std::string_view path;
        std::string_view fileName;
        std::string_view extension;
        std::string_view directory;
    };
    const std::vector<Case> cases = {
        // ASCII splits alike under every code page.
        {{932, 936, 949, 950, 65001, 1252, 874}, "C:\\r\\x.rpy"sv, "x.rpy"sv, "rpy"sv, "C:\\r"sv},
        // "あ.rpy" in UTF-8: under Shift-JIS the lead byte 0x82 would swallow the '.'.
        {{65001}, "C:\\r\\\xE3\x81\x82.rpy"sv, "\xE3\x81\x82.rpy"sv, "rpy"sv, "C:\\r"sv},
        {{932}, "C:\\r\\\xE3\x81\x82.rpy"sv, "\xE3\x81\x82.rpy"sv, ""sv, "C:\\r"sv},
        // "あ.rpy" in Shift-JIS, as today on a Japanese system.
        {{932}, "C:\\r\\\x82\xA0.rpy"sv, "\x82\xA0.rpy"sv, "rpy"sv, "C:\\r"sv},
        // 0x95 0x5C: "表" in Shift-JIS, a GBK or UHC pair; under UTF-8 and 1252 the 0x5C separates.
        {{932, 936, 949}, "C:\\\x95\\.rpy"sv, "\x95\\.rpy"sv, "rpy"sv, "C:\\"sv},
        {{65001, 1252}, "C:\\\x95\\.rpy"sv, ".rpy"sv, "rpy"sv, "C:\\\x95"sv},
        // "許" in Big5 is 0xB3 0x5C: one character under 950; 0xB3 is a character of its own
        // (half-width katakana) under 932, so there its 0x5C separates.
        {{950, 936}, "d\\\xB3\\x.rep"sv, "\xB3\\x.rep"sv, "rep"sv, "d"sv},
        {{932, 1252}, "d\\\xB3\\x.rep"sv, "x.rep"sv, "rep"sv, "d\\\xB3"sv},
        // 0xFD and 0xFE lead under GBK, UHC and Big5, never under Shift-JIS.
        {{936, 949, 950}, "d\\\xFE.rpy"sv, "\xFE.rpy"sv, ""sv, "d"sv},
        {{932, 1252, 65001}, "d\\\xFE.rpy"sv, "\xFE.rpy"sv, "rpy"sv, "d"sv},
        // A lead byte before the NUL or the end stands alone.
        {{936, 932}, "d\\x\x95"sv, "x\x95"sv, ""sv, "d"sv},
        {{936}, "d\\\x95\0\\x"sv, "\x95\0\\x"sv, ""sv, "d"sv},
    };
    for (const Case& c : cases) {
        for (unsigned codePage : c.codePages) {
            const PathEncoding encoding = PathEncodingOfCodePage(codePage);
            std::string shown = ::testing::PrintToString(std::string(c.path)) + " (code page " + std::to_string(codePage) + ")";
            EXPECT_EQ(FileNamePart(c.path, encoding), c.fileName) << shown;
            EXPECT_EQ(ExtensionPart(c.path, encoding), c.extension) << shown;
            EXPECT_EQ(DirectoryPart(c.path, encoding), c.directory) << shown;
        }
    }
}

TEST(PathParts, EachAnsiCodePageHasItsRule) {
    const std::vector<std::pair<unsigned, PathEncoding>> cases = {
        {932, PathEncoding::ShiftJis},    {936, PathEncoding::DoubleByte},  {949, PathEncoding::DoubleByte},
        {950, PathEncoding::DoubleByte},  {65001, PathEncoding::Utf8},      {1252, PathEncoding::SingleByte},
        {1251, PathEncoding::SingleByte}, {874, PathEncoding::SingleByte},  {1258, PathEncoding::SingleByte},
    };
    for (const auto& [codePage, encoding] : cases) EXPECT_EQ(PathEncodingOfCodePage(codePage), encoding) << codePage;
}

TEST(PathParts, SlashOnlyRuleKeepsBackslashesInNames) {
    const std::vector<PathCase> cases = {
        {"/home/r/a\\b.rep"sv, "a\\b.rep"sv, ""sv, "/home/r"sv},
        {"/home/r\\s/x.rep"sv, "x.rep"sv, ""sv, "/home/r\\s"sv},
        {"a\\"sv, "a\\"sv, ""sv, ""sv},  // a trailing backslash is part of the name
        {"a/b/"sv, ""sv, ""sv, "a/b"sv},
        {"C:\\replays\\x.rep"sv, "C:\\replays\\x.rep"sv, ""sv, ""sv},
        {"/a.tvp"sv, "a.tvp"sv, ""sv, "/"sv},
    };
    ExpectSlashOnlyParts(cases, PathEncoding::Utf8);
    ExpectSlashOnlyParts(cases, PathEncoding::ShiftJis);
}

TEST(PathParts, TheSystemRuleIsTheFileSystemsOwn) {
#ifdef _WIN32
    EXPECT_EQ(SystemFileNamePart("C:\\r\\x.rep"sv), "x.rep"sv);
    EXPECT_EQ(SystemDirectoryPart("C:\\r\\x.rep"sv), "C:\\r");
    EXPECT_EQ(SystemFileNamePart("C:\\\x95\\.rep"sv), "\x95\\.rep"sv);  // "表" stays whole
#else
    EXPECT_EQ(SystemFileNamePart("/r/a\\x.rep"sv), "a\\x.rep"sv);
    EXPECT_EQ(SystemDirectoryPart("/r/a\\x.rep"sv), "/r");
    // The plug-ins' own rule still splits there.
    EXPECT_EQ(FileNamePart("/r/a\\x.rep"sv), "x.rep"sv);
#endif
}

TEST(PathParts, PartsPointIntoThePath) {
    std::string_view path = "dir/name"sv;
    EXPECT_EQ(FileNamePart(path).data(), path.data() + 4);
    // No extension: the empty text at the end of the path.
    EXPECT_EQ(ExtensionPart(path).data(), path.data() + path.size());
    std::string_view dotted = "dir/name.rpy"sv;
    EXPECT_EQ(ExtensionPart(dotted).data(), dotted.data() + 9);
}

TEST(EqualsIgnoringCase, FoldsAsciiLettersOnly) {
    EXPECT_TRUE(EqualsIgnoringCase("RpY", "rpy"));
    EXPECT_TRUE(EqualsIgnoringCase("", ""));
    EXPECT_FALSE(EqualsIgnoringCase("rpy", "rp"));
    EXPECT_FALSE(EqualsIgnoringCase("rpy", "rpz"));
    EXPECT_FALSE(EqualsIgnoringCase("\x82\xA0"sv, "\x82\x80"sv));  // 0xA0 and 0x80 differ by 0x20
    EXPECT_FALSE(EqualsIgnoringCase("@", "`"));                    // neighbours of the letters
}

}  // namespace
}  // namespace pellan
