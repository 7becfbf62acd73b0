#include "host/terminal_table.h"

#include <algorithm>
#include <optional>

#include "host/text_encoding.h"

namespace pellan::host {

namespace {

// A cell cut to fewer columns than this (or its heading) says too little to be worth a table.
constexpr std::size_t kLeastLegible = 10;
constexpr std::size_t kSeparatorWidth = 3;  // " | "

struct Group {
    std::string folder;  // UTF-8; empty when the plug-in has no folder column
    std::vector<const ListedFile*> files;
};

// What a table of one group shows: the columns but the folder's, each cell on one line.
struct Grid {
    std::vector<const Column*> columns;
    std::vector<std::vector<std::string>> cells;  // per file, per shown column
    std::vector<std::string> notes;               // per file: the row's status when it is not 0
};

std::optional<std::size_t> FolderColumn(const std::vector<Column>& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].hostColumn == kDirectory) return i;
    return std::nullopt;
}

// The files by folder, each group in the order of its first file, the files in their order.
std::vector<Group> GroupByFolder(const PluginReport& report, std::optional<std::size_t> folderColumn) {
    std::vector<Group> groups;
    for (const ListedFile& file : report.files) {
        std::string folder = folderColumn && *folderColumn < file.cells.size() ? file.cells[*folderColumn] : "";
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.folder == folder; });
        if (group == groups.end()) group = groups.insert(groups.end(), Group{folder, {}});
        group->files.push_back(&file);
    }
    return groups;
}

Grid GridOf(const PluginReport& report, const Group& group, std::optional<std::size_t> folderColumn) {
    Grid grid;
    const std::vector<Column>& columns = report.description.columns;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (i != folderColumn) grid.columns.push_back(&columns[i]);
    for (const ListedFile* file : group.files) {
        std::vector<std::string> row;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (i != folderColumn) row.push_back(i < file->cells.size() ? OneLine(file->cells[i]) : "");
        grid.cells.push_back(std::move(row));
        grid.notes.push_back(file->status != 0 ? "   (GetFileInfoList: " + std::to_string(file->status) + ")" : "");
    }
    return grid;
}

// Each shown column as wide as its heading or its widest cell.
std::vector<std::size_t> NaturalWidths(const Grid& grid, CharWidths widths) {
    std::vector<std::size_t> natural(grid.columns.size());
    for (std::size_t k = 0; k < natural.size(); ++k) {
        natural[k] = DisplayWidth(grid.columns[k]->label, widths);
        for (const auto& row : grid.cells) natural[k] = std::max(natural[k], DisplayWidth(row[k], widths));
    }
    return natural;
}

// The widths of the shown columns in a line of room columns: each as wide as its widest cell,
// then the widest cut down to one level until the line fits, none below its heading or
// kLeastLegible. None when even that does not fit.
std::optional<std::vector<std::size_t>> FitWidths(const Grid& grid, std::size_t room, CharWidths widths) {
    std::size_t count = grid.columns.size();
    const std::vector<std::size_t> natural = NaturalWidths(grid, widths);
    std::vector<std::size_t> least(count);
    for (std::size_t k = 0; k < count; ++k)
        least[k] = std::max(DisplayWidth(grid.columns[k]->label, widths), std::min(natural[k], kLeastLegible));
    auto widthsAt = [&](std::size_t level) {
        std::vector<std::size_t> at(count);
        for (std::size_t k = 0; k < count; ++k) at[k] = std::max(least[k], std::min(natural[k], level));
        return at;
    };
    auto lineWidth = [&](const std::vector<std::size_t>& at) {
        std::size_t sum = count > 0 ? kSeparatorWidth * (count - 1) : 0;
        for (std::size_t w : at) sum += w;
        return sum;
    };
    std::size_t widest = count > 0 ? *std::max_element(natural.begin(), natural.end()) : 0;
    for (std::size_t level = widest + 1; level-- > 0;) {
        std::vector<std::size_t> at = widthsAt(level);
        if (lineWidth(at) <= room) return at;
    }
    return std::nullopt;
}

std::string TableLines(const Grid& grid, const std::vector<std::size_t>& columnWidths, CharWidths widths) {
    std::string header, rule;
    for (std::size_t k = 0; k < grid.columns.size(); ++k) {
        header += (k ? " | " : "") + PadToWidth(grid.columns[k]->label, columnWidths[k], false, widths);
        rule += (k ? "-+-" : "") + std::string(columnWidths[k], '-');
    }
    std::string text = header + "\n" + rule + "\n";
    for (std::size_t r = 0; r < grid.cells.size(); ++r) {
        std::string line;
        for (std::size_t k = 0; k < grid.columns.size(); ++k)
            line += (k ? " | " : "") + PadToWidth(CutToWidth(grid.cells[r][k], columnWidths[k], widths), columnWidths[k],
                                                  grid.columns[k]->alignRight != 0, widths);
        text += line + grid.notes[r] + "\n";
    }
    return text;
}

// Each file as a block of "label: value" lines, the labels aligned, the values cut to the line.
std::string BlockLines(const Grid& grid, const Screen& screen) {
    std::size_t labelWidth = 0;
    for (const Column* column : grid.columns) labelWidth = std::max(labelWidth, DisplayWidth(column->label, screen.widths));
    std::size_t valueRoom = screen.columns > labelWidth + 2 ? screen.columns - labelWidth - 2 : 1;
    std::string text;
    for (std::size_t r = 0; r < grid.cells.size(); ++r) {
        text += CutToWidth("-[ file " + std::to_string(r + 1) + " of " + std::to_string(grid.cells.size()) + " ]" +
                               grid.notes[r],
                           screen.columns, screen.widths) +
                "\n";
        for (std::size_t k = 0; k < grid.columns.size(); ++k) {
            std::string line = PadToWidth(grid.columns[k]->label + ":", labelWidth + 1, false, screen.widths) + " " +
                               CutToWidth(grid.cells[r][k], valueRoom, screen.widths);
            text += CutToWidth(line, screen.columns, screen.widths) + "\n";
        }
    }
    return text;
}

std::string Heading(const PluginReport& report) {
    return "== " + report.description.file + ": " + report.description.info[1] + " (" +
           std::to_string(report.files.size()) + " files)";
}

Group EveryFile(const PluginReport& report) {
    Group everyFile;
    for (const ListedFile& file : report.files) everyFile.files.push_back(&file);
    return everyFile;
}

}  // namespace

std::string WholeTable(const PluginReport& report, std::size_t cellWidth) {
    Grid grid = GridOf(report, EveryFile(report), std::nullopt);
    for (auto& row : grid.cells)
        for (std::string& cell : row) cell = CutToWidth(cell, cellWidth);
    return Heading(report) + "\n" + TableLines(grid, NaturalWidths(grid, {}), {});
}

std::string TerminalTable(const PluginReport& report, const Screen& screen) {
    const PluginDescription& description = report.description;
    std::string text = CutToWidth(Heading(report), screen.columns, screen.widths) + "\n";
    std::optional<std::size_t> folderColumn = FolderColumn(description.columns);
    // One layout for all the plug-in's files, so that the tables of its folders line up.
    Grid all = GridOf(report, EveryFile(report), folderColumn);
    std::size_t noteWidth = 0;
    for (const std::string& note : all.notes) noteWidth = std::max(noteWidth, DisplayWidth(note, screen.widths));
    std::optional<std::vector<std::size_t>> columnWidths =
        screen.columns > noteWidth ? FitWidths(all, screen.columns - noteWidth, screen.widths) : std::nullopt;

    std::vector<Group> groups = GroupByFolder(report, folderColumn);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0) text += "\n";
        if (folderColumn)
            text += CutToWidth(description.columns[*folderColumn].label + ": " + groups[g].folder, screen.columns,
                               screen.widths) +
                    "\n";
        Grid grid = GridOf(report, groups[g], folderColumn);
        text += columnWidths ? TableLines(grid, *columnWidths, screen.widths) : BlockLines(grid, screen);
    }
    return text;
}

}  // namespace pellan::host
