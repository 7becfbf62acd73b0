#include "host/report_output.h"

#include <algorithm>

#include "host/console.h"
#include "host/terminal_table.h"
#include "host/text_encoding.h"

namespace pellan::host {

namespace {

// Long cells (a comment of 511 bytes) are shortened in the whole table too, so that a row stays
// one readable line.
constexpr std::size_t kWholeTableCellWidth = 48;

// A sign, digits, and a decimal point with digits after it if any: "-12", "+3.5", "-0.25".
bool IsSignedPlainNumber(std::string_view text) {
    if (text.empty() || (text[0] != '-' && text[0] != '+')) return false;
    std::size_t at = 1;
    auto digits = [&] {
        std::size_t first = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > first;
    };
    if (!digits()) return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits()) return false;
    }
    return at == text.size();
}

// A spreadsheet runs a cell that begins with one of these as a formula.
bool StartsLikeAFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos &&
           !IsSignedPlainNumber(text);
}

}  // namespace

namespace {

// Appends value to out as CsvCell makes it, without a copy of the value.
void AppendCsvCell(std::string& out, std::string_view value) {
    // One look at each byte: find_first_of searches the set of four for every byte.
    const bool quoted = std::any_of(value.begin(), value.end(),
                                    [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    if (quoted) out += '"';
    if (StartsLikeAFormula(value)) out += '\'';
    if (!quoted) {
        out += value;
        return;
    }
    for (char c : value) {
        if (c == '"') out += '"';  // a quote inside is doubled
        out += c;
    }
    out += '"';
}

}  // namespace

std::string CsvCell(const std::string& value) {
    std::string out;
    AppendCsvCell(out, value);
    return out;
}

namespace {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

const char* kInfoNames[4] = {"about", "title", "pattern", "description"};

// A line and its line end; on a screen with a width, wrapped to it (without the CR of a CR LF).
void AppendLine(std::string& text, std::string_view line, const Screen& screen) {
    if (screen.columns == 0) {
        text.append(line).append("\n");
        return;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (const std::string& part : WrapToWidth(line, screen.columns, screen.widths)) text += part + "\n";
}

// Each file's path and both details texts, their lines wrapped to the screen when it has a width.
std::string DetailsLines(const PluginReport& report, const Screen& screen) {
    std::string text;
    auto add = [&](std::string_view line) { AppendLine(text, line, screen); };
    for (const ListedFile& file : report.files) {
        add("-- " + PathToUtf8(file.path));
        const DetailsText* texts[2] = {&file.text1, &file.text2};
        for (int k = 0; k < 2; ++k) {
            if (texts[k]->status < 0) continue;
            add("[GetFileInfoText" + std::to_string(k + 1) + ": " + std::to_string(texts[k]->status) + "]");
            if (texts[k]->status != 0) continue;
            std::string_view rest = texts[k]->text;
            for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
                add(rest.substr(0, end));
            add(rest);
        }
    }
    return text;
}

void PrintTable(const PluginReport& report, bool details, const Screen& screen, std::FILE* out) {
    std::string text = screen.columns == 0 ? WholeTable(report, kWholeTableCellWidth) : TerminalTable(report, screen);
    if (details) text += DetailsLines(report, screen);
    WriteUtf8(out, text + "\n");
}

// Appends the cells of one CSV line, the first and then the others, and its CR LF.
template <typename Cells, typename CellOf>
void AppendCsvLine(std::string& out, std::string_view first, const Cells& others, CellOf&& cellOf) {
    AppendCsvCell(out, first);
    for (const auto& other : others) {
        out += ',';
        AppendCsvCell(out, cellOf(other));
    }
    out += "\r\n";
}

// Each JSON value below is built whole, braces and brackets included, in the one function
// that names its members.
std::string JsonColumn(const Column& c) {
    return "{\"label\":" + JsonString(c.label) + ",\"alignRight\":" + std::to_string(c.alignRight) +
           ",\"numberKind\":" + std::to_string(c.numberKind) + ",\"hostColumn\":" + std::to_string(c.hostColumn) + "}";
}

std::string JsonDetails(const DetailsText& details) {
    if (details.status < 0) return "null";
    return "{\"status\":" + std::to_string(details.status) + ",\"text\":" + JsonString(details.text) + "}";
}

std::string JsonRow(const PluginDescription& description, const ListedFile& file) {
    std::string cells;
    for (std::size_t i = 0; i < file.cells.size(); ++i)
        cells += std::string(i ? "," : "") + JsonString(description.columns[i].label) + ":" + JsonString(file.cells[i]);
    return "{\"path\":" + JsonString(PathToUtf8(file.path)) + ",\"status\":" + std::to_string(file.status) +
           ",\"cells\":{" + cells + "},\"text1\":" + JsonDetails(file.text1) + ",\"text2\":" + JsonDetails(file.text2) +
           "}";
}

// A plug-in's description, and its rows when it has been asked for files.
std::string JsonPlugin(const PluginDescription& d, const std::vector<ListedFile>* rows) {
    std::string json = "{\"file\":" + JsonString(d.file) + ",\"revision\":" + std::to_string(d.revision);
    for (int i = 0; i < 4; ++i) json += ",\"" + std::string(kInfoNames[i]) + "\":" + JsonString(d.info[i]);
    json += ",\"columns\":[";
    for (std::size_t i = 0; i < d.columns.size(); ++i) json += (i ? "," : "") + JsonColumn(d.columns[i]);
    json += "]";
    if (rows) {
        json += ",\"rows\":[";
        for (std::size_t i = 0; i < rows->size(); ++i) json += (i ? "," : "") + JsonRow(d, (*rows)[i]);
        json += "]";
    }
    return json + "}";
}

// A column of the column table as a line: its number, label, and its three numbers in words.
std::string ColumnInWords(std::size_t index, const Column& c) {
    static const char* const kKinds[] = {"text", "whole number", "fraction"};
    std::string kind = c.numberKind >= 0 && c.numberKind <= 2 ? kKinds[c.numberKind] : "kind " + std::to_string(c.numberKind);
    std::string filler;
    switch (c.hostColumn) {
        case kPluginFills: filler = "the plug-in"; break;
        case kDirectory: filler = "the host: folder"; break;
        case kFileName: filler = "the host: file name"; break;
        case kLastWrite: filler = "the host: last write time"; break;
        case kFileSize: filler = "the host: file size"; break;
        default: filler = "the host: column " + std::to_string(c.hostColumn);
    }
    return "  column " + PadToWidth(std::to_string(index), 2, true) + "  " + PadToWidth(c.label, 20, false) + "  " +
           PadToWidth(c.alignRight ? "right" : "left", 5, false) + "  " + PadToWidth(kind, 12, false) + "  " + filler;
}

}  // namespace

void PrintDescriptions(Format format, const std::vector<PluginDescription>& descriptions, const Screen& screen,
                       std::FILE* out) {
    if (format == Format::Json) {
        std::string json = "[";
        for (std::size_t i = 0; i < descriptions.size(); ++i) json += (i ? "," : "") + JsonPlugin(descriptions[i], nullptr);
        WriteUtf8(out, json + "]\n");
        return;
    }
    std::string text;
    if (format == Format::Csv) text += "plugin,revision,about,title,pattern,description,columns\r\n";
    for (const PluginDescription& d : descriptions) {
        if (format == Format::Csv) {
            std::string labels;
            for (const Column& c : d.columns) labels += (labels.empty() ? "" : "|") + c.label;
            std::string line = CsvCell(d.file) + "," + std::to_string(d.revision);
            for (const std::string& info : d.info) line += "," + CsvCell(info);
            text += line + "," + CsvCell(labels) + "\r\n";
            continue;
        }
        std::vector<std::string> lines = {"== " + d.file + "  revision " + std::to_string(d.revision)};
        for (int i = 0; i < 4; ++i) lines.push_back("  " + PadToWidth(kInfoNames[i], 12, false) + " " + d.info[i]);
        lines.push_back(std::string("  details      ") +
                        (d.hasText2 ? "two texts (GetFileInfoText1 and GetFileInfoText2)"
                                    : "one text (GetFileInfoText1; there is no GetFileInfoText2)"));
        lines.push_back("  columns      label, alignment, kind of value, who fills it in:");
        for (std::size_t i = 0; i < d.columns.size(); ++i) lines.push_back(ColumnInWords(i, d.columns[i]));
        lines.emplace_back();
        for (const std::string& line : lines) AppendLine(text, line, screen);
    }
    WriteUtf8(out, text);
}

void PrintTables(const std::vector<PluginReport>& reports, bool details, const Screen& screen, std::FILE* out) {
    for (const PluginReport& report : reports) PrintTable(report, details, screen, out);
}

CsvTable::CsvTable(const PluginDescription& description) : pluginFile_(description.file) {
    AppendCsvLine(text_, "plugin", description.columns,
                  [](const Column& column) -> std::string_view { return column.label; });
}

void CsvTable::Add(const ListedFile& file) {
    // A line is added whole or not at all: a listing goes on after a row that ran out of memory.
    const std::size_t before = text_.size();
    try {
        AppendCsvLine(text_, pluginFile_, file.cells, [](const std::string& cell) -> std::string_view { return cell; });
    } catch (...) {
        text_.resize(before);
        throw;
    }
    ++rows_;
}

std::string JsonListing(const std::vector<PluginReport>& reports) {
    std::string json = "[";
    for (std::size_t i = 0; i < reports.size(); ++i)
        json += (i ? "," : "") + JsonPlugin(reports[i].description, &reports[i].files);
    return json + "]\n";
}

}  // namespace pellan::host
