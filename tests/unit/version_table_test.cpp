#include "versus/version_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellan {

// Printed by GoogleTest when a table differs.
void PrintTo(const VersionEntry& entry, std::ostream* os) { *os << '{' << entry.key << " -> " << entry.name << '}'; }
bool operator==(const VersionEntry& a, const VersionEntry& b) { return a.key == b.key && a.name == b.name; }

namespace {

using namespace std::string_literals;

VersionTable Parse(const std::string& text) { return ParseVersionTable(ViewOf(text)); }

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? "\r\n"s : std::string(1, c);
    return out;
}

struct ParseCase {
    const char* what;
    std::string text;
    VersionTable expected;
};

// Every case is parsed as written (LF line ends) and again with CR LF line ends: a file
// written on Windows must give the same table as one written on Linux.
TEST(ParseVersionTable, AcceptedLinesInFileOrder) {
    const std::vector<ParseCase> cases = {
        {"empty file", "", {}},
        {"newest first", "2005/03/01:Ver1.03\n2004/12/30:Ver1.00\n",
         {{"2005/03/01", "Ver1.03"}, {"2004/12/30", "Ver1.00"}}},
        {"no line end at all", "2005/03/01:Ver1.03", {{"2005/03/01", "Ver1.03"}}},
        {"comment lines only", ";2005/03/01:Ver1.03\n;x:y\n", {}},
        {"lines without a separator", "2005/03/01\nVer1.03\n\n", {}},
        {"one field before or after a separator", "2005/03/01:\n:Ver1.03\n::\n", {}},
        {"empty fields dropped, third ignored", "a::b:c\n", {{"a", "b"}}},
        {"comment only at the first byte", " ;x:y\n;a:b\nc:d\n", {{" ;x", "y"}, {"c", "d"}}},
        {"Shift-JIS name", "2005/03/01:正式版（修正）\n", {{"2005/03/01", "正式版（修正）"}}},
        {"the line ends at a NUL", "a:b\0:c\nx:y\n"s, {{"a", "b"}, {"x", "y"}}},
        {"Ctrl-Z ends the text", "a:b\n\x1A" "c:d\n", {{"a", "b"}}},
        {"a lone CR stays inside a line", "a:b\rc\n", {{"a", "b\rc"}}},
        {"a final CR without LF is removed", "a:b\r", {{"a", "b"}}},
        {"binary junk", "\xFF\x81:\x00\x01\n\x80:\x9F\xFC:z"s, {{"\x80", "\x9F\xFC"}}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(Parse(c.text), c.expected) << c.what;
        EXPECT_EQ(Parse(WithCrLf(c.text)), c.expected) << c.what << " (CR LF)";
    }
}

// A line is taken in pieces of at most 1023 bytes; the LF counts towards a piece.
TEST(ParseVersionTable, LongLinesAreTakenAsSeveral) {
    const std::string key = "2005/03/01:";
    auto line = [&](std::size_t bytes) { return key + std::string(bytes - key.size(), 'n'); };
    const std::vector<ParseCase> cases = {
        {"1022 bytes and LF: one piece", line(1022) + "\nk:v\n", {{"2005/03/01", line(1022).substr(11)}, {"k", "v"}}},
        {"1023 bytes and LF: the LF alone is the next piece", line(1023) + "\nk:v\n",
         {{"2005/03/01", line(1023).substr(11)}, {"k", "v"}}},
        {"1024 bytes: the last byte is a one-field piece", line(1024) + "\nk:v\n",
         {{"2005/03/01", line(1023).substr(11)}, {"k", "v"}}},
        {"the rest of a long line is a line of its own", std::string(1023, 'x') + "k:v\n", {{"k", "v"}}},
        {"a rest that starts with ';' is a comment", std::string(1023, 'x') + ";k:v\n", {}},
        {"no line end, 2046 bytes", std::string(1023, 'x') + line(1023), {{"2005/03/01", line(1023).substr(11)}}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(Parse(c.text), c.expected) << c.what;
        EXPECT_EQ(Parse(WithCrLf(c.text)), c.expected) << c.what << " (CR LF)";
    }
}

struct LookupCase {
    std::string stamp;
    std::string_view expected;
};

TEST(LookupVersion, FirstKeyAtOrBeforeTheStamp) {
    const VersionTable table = Parse("2005/03/01:New\n2004/12/30:Old\n");
    const std::vector<LookupCase> cases = {
        {"2005/03/05", "New"},
        {"2005/03/01", "New"},        // a key equal to the stamp matches
        {"2005/02/28", "Old"},
        {"2004/12/30", "Old"},
        {"2004/12/29", "Unknown"},
        {"", "Unknown"},              // the stamp of a file that could not be opened
        {"2005/03/01 ", "New"},       // a key that ends first is the smaller
        {"2005/03/0", "Old"},
    };
    for (const LookupCase& c : cases) EXPECT_EQ(LookupVersion(table, c.stamp), c.expected) << c.stamp;
}

TEST(LookupVersion, WalksInFileOrderAndComparesUnsignedBytes) {
    EXPECT_EQ(LookupVersion({}, "2005/03/01"), "Unknown");
    // Not newest first: the first entry at or before the stamp wins, even if a later one is closer.
    EXPECT_EQ(LookupVersion(Parse("2004/01/01:Early\n2005/01/01:Late\n"), "2005/06/01"), "Early");
    // A key with a byte of 0x80 or more sorts after every digit.
    const VersionTable high = Parse("\x82\x60:High\n2000/01/01:Low\n");
    EXPECT_EQ(LookupVersion(high, "2005/03/01"), "Low");
    EXPECT_EQ(LookupVersion(high, "\x82\x61"), "High");
}

}  // namespace
}  // namespace pellan
