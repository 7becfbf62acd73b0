#pragma once
// What the terminal view knows of a dialog template: its caption and, in template order, each
// control's id, kind and text, and for the controls the user changes what they are called. The
// tables are generated from each plug-in's resource script (tools/rc_dialogs, which works the
// labels and headings out from the template's layout) and registered by the plug-in when it is
// loaded, so the terminal shows the same captions and labels as the Windows dialogs. Texts are
// Shift-JIS.
#include <cstddef>
#include <span>

namespace pellan::dialogs {

enum class ControlKind {
    Button,         // push button: OK, Cancel
    GroupBox,       // a frame with a heading
    Static,         // a label
    RadioButton,    // automatic radio button
    CheckBox,       // automatic check box
    Edit,           // one line of text
    MultiLineEdit,  // many lines: the user's text editor
    DropDownList,   // combo box of fixed items
};

struct TemplateControl {
    int id;
    ControlKind kind;
    const char* text;
    bool groupStart;  // WS_GROUP: a radio group ends before the next control that has it
    // Of a control the user changes: a button's own text, else the static text on its row to its
    // left ("" when none), and the heading of the innermost group box around it (null outside).
    const char* label;
    const char* heading;
};

struct DialogTemplate {
    int id;
    const char* caption;
    std::span<const TemplateControl> controls;
};

// Makes templates known to RunModalDialog; a later table wins for the same id. Returns true
// so that a generated table can register itself from a static initialiser.
bool RegisterDialogTemplates(std::span<const DialogTemplate> templates);
// Null when no template of that id was registered.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace pellan::dialogs
