// rc_dialogs: turns the dialog templates of a resource script into the table that the Linux
// terminal view shows (dialogs/terminal/dialog_template.h), so that the .rc stays the only
// place where a dialog's caption, labels and controls are written. The label and the group
// heading of each control the user changes are worked out here from the template's layout.
//
//   rc_dialogs SCRIPT.rc SOURCE_ROOT OUTPUT.cpp DEPFILE
//
// Quoted #include files are searched in SOURCE_ROOT and beside the including file; #define
// gives the ids. Statements that are not understood inside a dialog stop the build, so that a
// new kind of control cannot silently go missing on Linux.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Control {
    int id = 0;
    std::string kind;
    std::string text;
    bool groupStart = false;
    int x = 0, y = 0, width = 0, height = 0;
    std::string label;
    std::optional<std::string> heading;
};

struct Dialog {
    int id = 0;
    std::string caption;
    std::vector<Control> controls;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "rc_dialogs: %s: %s\n", where.c_str(), what.c_str());
    std::exit(1);
}

std::string Trim(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Everything before a // that is outside quotes.
std::string WithoutComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (!quoted && line.compare(i, 2, "//") == 0) return line.substr(0, i);
    }
    return line;
}

class Script {
public:
    Script(fs::path root) : root_(std::move(root)) {
        // What <windows.h> would define for the ids the templates use.
        macros_["IDOK"] = "1";
        macros_["IDCANCEL"] = "2";
        macros_["IDC_STATIC"] = "-1";
    }

    // Reads a file and its quoted includes into logical lines (continuations joined).
    void Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) Fail(file.string(), "cannot be read");
        files_.insert(fs::absolute(file).lexically_normal().string());
        std::string line, pending;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::string where = file.string() + ":" + std::to_string(number);
            std::string text = Trim(WithoutComment(line));
            if (text.rfind("#", 0) == 0) {
                Directive(file, text, where);
                continue;
            }
            pending += pending.empty() ? text : " " + text;
            if (!pending.empty() && (pending.back() == ',' || pending.back() == '|')) continue;
            if (!pending.empty()) lines_.push_back({pending, where});
            pending.clear();
        }
    }

    std::vector<Dialog> Dialogs() const;
    const std::set<std::string>& Files() const { return files_; }

private:
    struct Line {
        std::string text, where;
    };

    void Directive(const fs::path& file, const std::string& text, const std::string& where) {
        std::istringstream words(text.substr(1));
        std::string word;
        words >> word;
        if (word == "include") {
            std::string name;
            words >> name;
            if (name.size() < 2 || name.front() != '"') return;  // <windows.h>: the system's own
            fs::path relative = name.substr(1, name.size() - 2);
            fs::path found = fs::exists(root_ / relative) ? root_ / relative : file.parent_path() / relative;
            if (!fs::exists(found)) Fail(where, "include not found: " + relative.string());
            Read(found);
        } else if (word == "define") {
            std::string name, value;
            words >> name >> value;
            macros_[name] = value;
        }
    }

    std::optional<int> Number(const std::string& token) const {
        std::string value = Trim(token);
        for (int depth = 0; depth < 8; ++depth) {
            auto macro = macros_.find(value);
            if (macro == macros_.end()) break;
            value = Trim(macro->second);
        }
        if (value.size() > 2 && value.front() == '(' && value.back() == ')') value = value.substr(1, value.size() - 2);
        char* end = nullptr;
        long number = std::strtol(value.c_str(), &end, 0);
        if (value.empty() || *end != '\0') return std::nullopt;
        return int(number);
    }

    int NumberOrFail(const std::string& token, const std::string& where) const {
        std::optional<int> number = Number(token);
        if (!number) Fail(where, "not a number: " + token);
        return *number;
    }

    bool ParseControl(const std::string& keyword, const std::vector<std::string>& args, const std::string& where,
                      Control& control) const;

    fs::path root_;
    std::map<std::string, std::string> macros_;
    std::vector<Line> lines_;
    std::set<std::string> files_;
};

// The comma-separated arguments after the keyword; a quoted text keeps its quotes.
std::vector<std::string> Arguments(const std::string& rest) {
    std::vector<std::string> args;
    std::string current;
    bool quoted = false;
    for (char c : rest) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            args.push_back(Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!Trim(current).empty() || !args.empty()) args.push_back(Trim(current));
    return args;
}

std::optional<std::string> Quoted(const std::string& arg) {
    if (arg.size() < 2 || arg.front() != '"' || arg.back() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i + 1 < arg.size(); ++i) {
        text += arg[i];
        if (arg[i] == '"' && arg[i + 1] == '"') ++i;  // "" is one quote in a resource text
    }
    return text;
}

// Whether a style expression names flag, not negated by NOT.
bool HasStyle(const std::string& style, const std::string& flag) {
    std::istringstream words(style);
    std::string word;
    bool negated = false;
    while (words >> word) {
        if (word == "|") continue;
        if (word == "NOT") {
            negated = true;
            continue;
        }
        if (word == flag) return !negated;
        negated = false;
    }
    return false;
}

bool Script::ParseControl(const std::string& keyword, const std::vector<std::string>& args, const std::string& where,
                          Control& control) const {
    static const std::map<std::string, std::string> kTextControls = {
        {"DEFPUSHBUTTON", "Button"}, {"PUSHBUTTON", "Button"},        {"GROUPBOX", "GroupBox"},
        {"LTEXT", "Static"},         {"RTEXT", "Static"},             {"CTEXT", "Static"},
        {"AUTORADIOBUTTON", "RadioButton"}, {"RADIOBUTTON", "RadioButton"},
        {"AUTOCHECKBOX", "CheckBox"}, {"CHECKBOX", "CheckBox"},
    };
    std::size_t place = 0;  // index of x among the arguments
    std::string style;
    if (auto kind = kTextControls.find(keyword); kind != kTextControls.end()) {
        if (args.size() < 6 || !Quoted(args[0])) Fail(where, keyword + " needs \"text\", id, x, y, width, height");
        control.kind = kind->second;
        control.text = *Quoted(args[0]);
        control.id = NumberOrFail(args[1], where);
        place = 2;
        style = args.size() > 6 ? args[6] : "";
        // Static texts are group starts unless the script says NOT WS_GROUP.
        bool staticText = keyword.find("TEXT") != std::string::npos;
        control.groupStart =
            HasStyle(style, "WS_GROUP") || (staticText && style.find("NOT WS_GROUP") == std::string::npos);
    } else if (keyword == "EDITTEXT" || keyword == "COMBOBOX") {
        if (args.size() < 5) Fail(where, keyword + " needs id, x, y, width, height");
        control.id = NumberOrFail(args[0], where);
        place = 1;
        style = args.size() > 5 ? args[5] : "";
        control.kind = keyword == "COMBOBOX" ? "DropDownList" : HasStyle(style, "ES_MULTILINE") ? "MultiLineEdit" : "Edit";
        control.groupStart = HasStyle(style, "WS_GROUP");
    } else if (keyword == "CONTROL") {
        if (args.size() < 8 || !Quoted(args[0]) || !Quoted(args[2])) Fail(where, "CONTROL needs \"text\", id, \"class\", style, x, y, width, height");
        control.text = *Quoted(args[0]);
        control.id = NumberOrFail(args[1], where);
        std::string windowClass = *Quoted(args[2]);
        style = args[3];
        place = 4;
        if (windowClass == "Button") {
            control.kind = HasStyle(style, "BS_GROUPBOX")                                           ? "GroupBox"
                           : HasStyle(style, "BS_AUTORADIOBUTTON") || HasStyle(style, "BS_RADIOBUTTON") ? "RadioButton"
                           : HasStyle(style, "BS_AUTOCHECKBOX") || HasStyle(style, "BS_CHECKBOX")   ? "CheckBox"
                                                                                                    : "Button";
        } else if (windowClass == "Static") {
            control.kind = "Static";
        } else if (windowClass == "Edit") {
            control.kind = HasStyle(style, "ES_MULTILINE") ? "MultiLineEdit" : "Edit";
        } else if (windowClass == "ComboBox") {
            control.kind = "DropDownList";
        } else {
            Fail(where, "control class the terminal view cannot show: " + windowClass);
        }
        control.groupStart = HasStyle(style, "WS_GROUP");
    } else {
        return false;
    }
    control.x = NumberOrFail(args[place], where);
    control.y = NumberOrFail(args[place + 1], where);
    control.width = NumberOrFail(args[place + 2], where);
    control.height = NumberOrFail(args[place + 3], where);
    return true;
}

std::vector<Dialog> Script::Dialogs() const {
    std::vector<Dialog> dialogs;
    enum { Outside, Header, Body } state = Outside;
    for (const Line& line : lines_) {
        std::istringstream words(line.text);
        std::string first, second;
        words >> first >> second;
        if (state == Outside) {
            if (second == "DIALOG" || second == "DIALOGEX") {
                dialogs.push_back({NumberOrFail(first, line.where), "", {}});
                state = Header;
            }
            continue;
        }
        if (first == "BEGIN" || first == "{") {
            if (state == Body) Fail(line.where, "nested BEGIN in a dialog");
            state = Body;
            continue;
        }
        if (first == "END" || first == "}") {
            state = Outside;
            continue;
        }
        if (state == Header) {
            if (first == "CAPTION") {
                std::optional<std::string> caption = Quoted(Trim(line.text.substr(7)));
                if (!caption) Fail(line.where, "CAPTION needs a quoted text");
                dialogs.back().caption = *caption;
            }
            continue;  // STYLE, FONT, EXSTYLE, MENU and the like do not change what is shown
        }
        Control control;
        if (!ParseControl(first, Arguments(Trim(line.text.substr(first.size()))), line.where, control))
            Fail(line.where, "statement the terminal view cannot show: " + first);
        dialogs.back().controls.push_back(control);
    }
    if (state != Outside) Fail("end of script", "dialog without END");
    return dialogs;
}

bool IsChangeable(const Control& c) {
    return c.kind == "RadioButton" || c.kind == "CheckBox" || c.kind == "Edit" || c.kind == "MultiLineEdit" ||
           c.kind == "DropDownList";
}

// Whether the control's top left corner lies inside the frame.
bool Contains(const Control& frame, const Control& c) {
    return c.x >= frame.x && c.y >= frame.y && c.x < frame.x + frame.width && c.y < frame.y + frame.height;
}

// A button's own text, else the nearest static text to the control's left on its row (tops at
// most 4 dialog units apart); empty when there is none.
std::string LabelOf(const Control& of, const std::vector<Control>& controls) {
    if (!of.text.empty() && (of.kind == "RadioButton" || of.kind == "CheckBox")) return of.text;
    const Control* label = nullptr;
    for (const Control& c : controls) {
        if (c.kind != "Static" || std::abs(c.y - of.y) > 4 || c.x >= of.x) continue;
        if (!label || c.x > label->x) label = &c;
    }
    return label ? label->text : std::string();
}

// The heading of the innermost group box around the control; none outside every group box.
std::optional<std::string> HeadingOf(const Control& of, const std::vector<Control>& controls) {
    const Control* frame = nullptr;
    for (const Control& c : controls)
        if (c.kind == "GroupBox" && Contains(c, of) && (!frame || Contains(*frame, c))) frame = &c;
    if (!frame) return std::nullopt;
    return frame->text;
}

void AddLabelsAndHeadings(Dialog& dialog) {
    for (Control& control : dialog.controls) {
        if (!IsChangeable(control)) continue;
        control.label = LabelOf(control, dialog.controls);
        control.heading = HeadingOf(control, dialog.controls);
    }
}

// A C++ literal of a UTF-8 text: the compiler turns it into Shift-JIS like every other text.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void Write(const fs::path& output, const fs::path& script, const std::vector<Dialog>& dialogs) {
    std::ostringstream out;
    out << "// Generated by tools/rc_dialogs from " << script.filename().string() << "; do not edit.\n"
        << "#include \"dialogs/terminal/dialog_template.h\"\n\nnamespace {\n\n"
        << "using pellan::dialogs::ControlKind;\n\n";
    for (const Dialog& dialog : dialogs) {
        out << "const pellan::dialogs::TemplateControl kControls" << dialog.id << "[] = {\n";
        for (const Control& c : dialog.controls)
            out << "    {" << c.id << ", ControlKind::" << c.kind << ", " << Literal(c.text) << ", "
                << (c.groupStart ? "true" : "false") << ", " << Literal(c.label) << ", "
                << (c.heading ? Literal(*c.heading) : "nullptr") << "},\n";
        out << "};\n\n";
    }
    out << "const pellan::dialogs::DialogTemplate kTemplates[] = {\n";
    for (const Dialog& dialog : dialogs)
        out << "    {" << dialog.id << ", " << Literal(dialog.caption) << ", kControls" << dialog.id << "},\n";
    out << "};\n\n"
        << "[[maybe_unused]] const bool kRegistered = pellan::dialogs::RegisterDialogTemplates(kTemplates);\n\n"
        << "}  // namespace\n";
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file.flush()) Fail(output.string(), "cannot be written");
}

std::string DepfileEscaped(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: rc_dialogs SCRIPT.rc SOURCE_ROOT OUTPUT.cpp DEPFILE\n");
        return 2;
    }
    fs::path script = argv[1], output = argv[3];
    Script parsed(argv[2]);
    parsed.Read(script);
    std::vector<Dialog> dialogs = parsed.Dialogs();
    if (dialogs.empty()) Fail(script.string(), "no dialog templates");
    for (Dialog& dialog : dialogs) AddLabelsAndHeadings(dialog);
    Write(output, script, dialogs);
    std::ofstream depfile(argv[4], std::ios::binary | std::ios::trunc);
    depfile << DepfileEscaped(output.string()) << ":";
    for (const std::string& file : parsed.Files()) depfile << " " << DepfileEscaped(file);
    depfile << "\n";
    return depfile.flush() ? 0 : 1;
}
