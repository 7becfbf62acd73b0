// tvphost's CSV as a spreadsheet opens it: a value that a spreadsheet would run as a formula
// becomes text through a leading apostrophe, a plain signed number stays a number, and the
// quoting of commas, quotes and line breaks applies to the cell as written. JSON and the
// tables show the value as the plug-in gave it.
#include <gtest/gtest.h>

#include <string>

#include "host/report_output.h"
#include "host/terminal_table.h"

namespace pellan::testing {
namespace {

using host::Column;
using host::ListedFile;
using host::PluginReport;

// One plug-in with one column and one file whose cell is value.
PluginReport ReportOf(const std::string& value) {
    PluginReport report;
    report.description.file = "varesk.tvp";
    report.description.columns = {Column{"comment", 0, 0, 0}};
    ListedFile file;
    file.path = "/replays/varesk_01.rpy";
    file.cells = {value};
    report.files.push_back(file);
    return report;
}

struct CellCase {
    const char* value;
    const char* cell;  // as the CSV line holds it
};

TEST(CsvCell, AValueThatASpreadsheetWouldRunBecomesText) {
    const CellCase cases[] = {
        // Formulas, and what a spreadsheet also takes as the start of one.
        {"=HYPERLINK(\"http://example.invalid/\",\"x\")", "\"'=HYPERLINK(\"\"http://example.invalid/\"\",\"\"x\"\")\""},
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"=1+1", "'=1+1"},
        {"=1,2", "\"'=1,2\""},
        {"+SUM(A1:A9)", "'+SUM(A1:A9)"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        // A sign that does not start a plain number.
        {"-", "'-"},
        {"+", "'+"},
        {"--1", "'--1"},
        {"-1e5", "'-1e5"},
        {"-1e5+cmd", "'-1e5+cmd"},
        {"-1.", "'-1."},
        {"-.5", "'-.5"},
        {"-1.2.3", "'-1.2.3"},
        {"-12 ", "'-12 "},
        {"-１２", "'-１２"},
        // Plain numbers stay numbers.
        {"-12", "-12"},
        {"+3.5", "+3.5"},
        {"-0.25", "-0.25"},
        {"12", "12"},
        {"3.5", "3.5"},
        // Only the first character counts; quoting is as before.
        {"", ""},
        {"a=b", "a=b"},
        {" =1", " =1"},
        {"コメント", "コメント"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.value);
        const PluginReport report = ReportOf(c.value);
        host::CsvTable table(report.description);
        table.Add(report.files.front());
        EXPECT_EQ(table.Text(), std::string("plugin,comment\r\nvaresk.tvp,") + c.cell + "\r\n");
    }
}

TEST(CsvCell, JsonAndTablesShowTheValueUnchanged) {
    for (const char* value : {"=1+1", "-x", "@A1"}) {
        SCOPED_TRACE(value);
        const PluginReport report = ReportOf(value);
        EXPECT_NE(host::JsonListing({report}).find(std::string("\"comment\":\"") + value + "\""), std::string::npos);
        const std::string table = host::WholeTable(report, 48);
        EXPECT_NE(table.find(value), std::string::npos) << table;
        EXPECT_EQ(table.find(std::string("'") + value), std::string::npos) << table;
    }
}

}  // namespace
}  // namespace pellan::testing
