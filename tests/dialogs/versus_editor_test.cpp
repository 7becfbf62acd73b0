// The record editors of Skarn and sundrel (template 102): what they show on opening, what the
// user changes through the controls, the conversion's question answered, and the end code and
// the replay's bytes afterwards.
#include "vortalis/vortalis_names.h"
#include "mistgale/mistgale_names.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/vortalis_image.h"
#include "tools/mistgale_replay_builder.h"

namespace pellan::dialog_test {
namespace {

using samples::BuildMistgaleReplay;
using samples::MistgaleRecordLayout;
using samples::MistgaleLayout;
using testing::VortalisImage;
using testing::VortalisImageLayout;

// Runs the replay-edit dialogs of the Skarn and sundrel plug-ins end to end. Each test loads a
// copy of a plug-in into a temporary folder and writes a sample replay beside it. It opens the
// editor through EditDialog while a handler works the live controls, then checks the end code, the
// file's bytes and what else is left in the folder. The templates are first compared with the
// plug-ins' own resources. Small helpers read combo items, select items the way a user does and
// diff two files byte by byte. VersusEditorTest holds the folder and the loaded library, so Load
// must come before Edit or VersionColumn.
constexpr int kCannotRead = 2;
// End codes of EditDialog besides kDone and kCancelled: 2 when the file is missing or is not taken
// as a replay of the plug-in, with no dialog shown, and 3 when OK could not write the replay.
constexpr int kSaveFailed = 3;

// ---------------------------------------------------------------------------------------------
// The templates as designed

constexpr DWORD kLabelStyle = kChild | SS_LEFT | SS_CENTERIMAGE;
// A drop-down list takes no typed text, so the only way to change a value is to select one of the
// plug-in's items.
constexpr DWORD kListStyle = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// Labels carry -1 as their id; the tests never reach them through Item, only through the template
// comparison.
ControlLayout Label(std::string text, short x, short y, short cx, short cy) {
    return {-1, "Static", std::move(text), x, y, cx, cy, kLabelStyle};
}
// The template gives a list no items; they are filled in by the plug-in once the dialog opens, as
// Items later reads them.
ControlLayout List(int id, short x, short y, short cx, short cy) { return {id, "ComboBox", "", x, y, cx, cy, kListStyle}; }

// Both plug-ins' template 102 share this caption, so only the controls and size tell the two
// layouts apart.
const std::string kEditCaption = "リプレイ情報の編集";

// Skarn's editor has three lists: 1004 and 1005 hold the players' colours and 1006 the stage, as
// the tests below read and change them.
const TemplateLayout kSkarn102{102, false, 250, 85, kEditCaption,
                             {Label("1Pカラー", 7, 15, 51, 10), List(1004, 58, 15, 64, 185),
                              Label("2Pカラー", 127, 15, 51, 10), List(1005, 179, 15, 64, 185),
                              Label("対戦ステージ", 7, 35, 51, 10), List(1006, 58, 35, 185, 185), Ok(72, 64),
                              Cancel(133, 64)}};

// Index i is sundrel's STAGE i+1 list. The first three ids are also Skarn's colour and stage
// lists, so Choose on 1004 means a colour in one plug-in and stage 1 in the other.
constexpr int kStageLists[10] = {1004, 1005, 1006, 1026, 1027, 1028, 1029, 1030, 1031, 1032};
constexpr int kNameBox = 1002;
constexpr int kConvertBox = 1003;

// Built in code because the ten label and list rows repeat. Controls are appended in the order the
// template is expected to hold them: name group and box, stage group, ten rows, check box, OK,
// Cancel.
TemplateLayout Sundrel102() {
    TemplateLayout layout{102, false, 222, 297, kEditCaption,
                      {GroupBox("プレイヤー名（半角8文字以内）", 7, 7, 208, 36),
                       {kNameBox, "Edit", "", 14, 20, 194, 16, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
                       GroupBox("対戦ステージ", 7, 51, 208, 180)}};
    // Rows are 16 units apart except between rows 5 and 6, which are 17 apart (128 to 145).
    const short rows[10] = {64, 80, 96, 112, 128, 145, 161, 177, 193, 209};
    for (int i = 0; i < 10; ++i) {
        layout.controls.push_back(Label("STAGE " + std::to_string(i + 1), 14, rows[i], 34, 12));
        layout.controls.push_back(List(kStageLists[i], 55, rows[i], 153, 123));
    }
    // The check box is the only way to ask for the format conversion; its question and effect are
    // tested in TheConversionAsksFirstAndYesMakesTheReplayNewFormat.
    layout.controls.push_back({kConvertBox, "Button", "C67体験版～Ver1.10のリプレイをVer1.11で見れるように変換する", 14, 239,
                             201, 12, kChild | BS_AUTOCHECKBOX | WS_TABSTOP});
    layout.controls.push_back(Ok(57, 276));
    layout.controls.push_back(Cancel(113, 276));
    return layout;
}

TEST(VersusEditorTemplates, SkarnAndSundrelCarryTemplate102AsDesigned) {
    ExpectTemplate("Skarn", kSkarn102);
    ExpectTemplate("sundrel", Sundrel102());
}

// ---------------------------------------------------------------------------------------------
// The controls, seen and used from the second thread

std::vector<std::string> Items(const LiveDialog& dialog, int id) {
    // Reads a list's items from the live control, in the order the plug-in added them.
    HWND list = dialog.Item(id);
    std::vector<std::string> items;
    LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The length excludes the terminator, hence the extra byte. A CB_ERR of -1 is clamped to
        // 0, leaving a one-byte buffer.
        LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, WPARAM(i), 0);
        std::string text(std::size_t(std::max<LRESULT>(length, 0)) + 1, '\0');
        LRESULT copied = SendMessageA(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        // Trimming to the copied count drops the terminator; a failed copy gives an empty item
        // rather than a negative size.
        text.resize(std::size_t(std::max<LRESULT>(copied, 0)));
        items.push_back(text);
    }
    return items;
}

// Selects an item as the user does: the list changes and tells the dialog.
void Choose(const LiveDialog& dialog, int id, int index) {
    // CB_SETCURSEL sends no notification of its own, so the selection change is reported to the
    // dialog by hand on the next line, as a user's click would.
    SendMessageA(dialog.Item(id), CB_SETCURSEL, WPARAM(index), 0);
    SendMessageA(dialog.Window(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(dialog.Item(id)));
}

// Compares with 0 because IsWindowEnabled returns a BOOL, not a bool.
bool Enabled(const LiveDialog& dialog, int id) { return IsWindowEnabled(dialog.Item(id)) != 0; }

// Clicking the conversion box raises a question, and button is the answer given to it.
Question ClickConvertAndAnswer(const LiveDialog& dialog, int button) { return ClickAndAnswer(dialog, kConvertBox, button); }

// The warning of a save that found another file under the replay's name: OK only, owned by the
// dialog, saying that the file was changed by another program ("変更").
void ExpectChangedMeanwhileWarning(const Question& warning) {
    // The warning must appear at all; a silent failure is a separate case, the read-only one.
    EXPECT_TRUE(warning.shown);
    EXPECT_EQ(warning.buttons, std::vector<int>{IDOK});
    EXPECT_TRUE(warning.hasIcon);
    ASSERT_EQ(warning.texts.size(), 1u);
    // A substring search, so the message may say more around it. The whole text is printed on
    // failure.
    EXPECT_NE(warning.texts[0].find("\x95\xCF\x8D\x58"), std::string::npos) << warning.texts[0];
}

// ---------------------------------------------------------------------------------------------

class VersusEditorTest : public ::testing::Test {
protected:
    // The plug-in's name is kept so that FilesBesideThePlugin can leave its copy out. An ASSERT
    // here ends only Load, not the calling test.
    void Load(const std::string& name) {
        plugin_ = name;
        library_ = LoadCopy(name, folder_);
        ASSERT_TRUE(library_);
    }
    // EXPECT rather than ASSERT: a failed write is reported, and the test goes on with whatever
    // file exists.
    std::string Write(const std::string& name, const Bytes& bytes) {
        std::string path = folder_.File(name);
        EXPECT_TRUE(samples::WriteBytes(path, bytes)) << path;
        return path;
    }
    // The editor is opened with no owner window; handle acts on the dialog while EditDialog has
    // not yet returned.
    DialogRun Edit(const std::string& path, std::function<void(LiveDialog&)> handle) {
        return RunDialog([&] { return library_->EditDialog(nullptr, path.c_str()); }, std::move(handle));
    }
    // Every name in the folder except "<plugin>.tvp", so a test can show that a save left no
    // backup or temporary file behind.
    std::vector<std::string> FilesBesideThePlugin() const {
        std::vector<std::string> names;
        for (const std::string& name : folder_.Names())
            if (name != plugin_ + ".tvp") names.push_back(name);
        return names;
    }

    TempDir folder_;
    std::string plugin_;
    std::unique_ptr<PluginLibrary> library_;
};

// Compares only the common prefix; the callers check sizes separately. For example, {1,2,3}
// against {1,5,3,9} gives {1}.
std::vector<std::size_t> ChangedBytes(const Bytes& a, const Bytes& b) {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) changed.push_back(i);
    return changed;
}

// A replay's last write, to the 100 ns, through an open that asks for its attributes only.
FILETIME LastWrite(const std::string& path) {
    FILETIME time{};
    // Only attribute access is asked for, and every share mode is allowed, so the check does not
    // conflict with another handle to the replay.
    HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    // On failure the zeroed time is returned, and the callers' comparisons fail as well.
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    if (file != INVALID_HANDLE_VALUE) {
        GetFileTime(file, nullptr, nullptr, &time);
        CloseHandle(file);
    }
    return time;
}

void SetLastWrite(const std::string& path, FILETIME time) {
    // Only the last-write time is set; the null pointers leave creation and access times as they
    // are.
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
    CloseHandle(file);
}

// The version column of the replay, as the plug-in lists it.
std::string VersionColumn(PluginLibrary& library, const std::string& plugin, const std::string& path) {
    char* row = nullptr;
    // A non-zero result or a null row means the plug-in listed nothing for this file.
    if (library.GetFileInfoList(path.c_str(), 0, &row) != 0 || row == nullptr) return "<no row>";
    // HostBuffer takes ownership of the row the plug-in allocated.
    pellan::host::HostBuffer owned(row);
    const int slot = PluginNamed(plugin).SlotOf("バージョン");
    // Columns are 512-byte slots laid end to end, so slot 3 starts at row + 1536. The slot comes
    // from the column named "バージョン".
    return slot < 0 ? "<no column>" : std::string(row + std::size_t(slot) * 512);
}

// A save keeps the replay's last-write time, from which its version column is read: the
// version file names another version for the day the replay was played than for today.
TEST_F(VersusEditorTest, ASaveKeepsTheLastWriteTimeAndSoTheVersion) {
    // 2005-01-31 12:00:00.1234567 UTC in 100-ns ticks since 1601.
    const std::uint64_t ticks = (1107172800ull + 11644473600ull) * 10000000ull + 1234567ull;
    // FILETIME holds the 64-bit tick count as two 32-bit halves, low first. The seconds are
    // shifted by 11644473600 from the 1970 epoch to 1601, times 10^7 ticks per second, plus the
    // sub-second ticks.
    const FILETIME played{DWORD(ticks), DWORD(ticks >> 32)};
    struct Case {
        const char* plugin;
        const char* name;
        Bytes replay;
        int list;  // a list, and an item of it that the replay does not hold
        int item;
    };
    MistgaleLayout mistgale;
    mistgale.difficulty = 5;
    mistgale.records.push_back(MistgaleRecordLayout{0, 1, 2, 1, 2, 20});
    // Each item differs from what the replay holds, so OK must really write and cannot skip an
    // unchanged file.
    const std::vector<Case> cases = {
        {"Skarn", "match.rep", VortalisImage({.stage = 22}), 1006, 0},
        {"sundrel", "replay001.rep", BuildMistgaleReplay(mistgale), 1004, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin);
        // Two "date:version" lines are written before the plug-in is loaded. The played time falls
        // under the older entry, and today under the newer one.
        WriteFile(folder_.File(std::string(c.plugin) + "Version.txt"),
                  std::string_view("2005/03/01:Ver1.03\r\n2004/12/30:Ver1.02\r\n"));
        Load(c.plugin);
        std::string path = Write(c.name, c.replay);
        SetLastWrite(path, played);
        // The listing is read before the edit too, so the final check shows that the save kept the
        // old version rather than producing it by chance.
        EXPECT_EQ(VersionColumn(*library_, c.plugin, path), "Ver1.02");
        DialogRun run = Edit(path, [&](LiveDialog& dialog) {
            Choose(dialog, c.list, c.item);
            dialog.Click(IDOK);
        });
        EXPECT_EQ(run.code, kDone);
        // Proves that a write took place, so the kept time comes from the save itself.
        EXPECT_NE(ReadFile(path), c.replay);
        const FILETIME kept = LastWrite(path);
        EXPECT_EQ(kept.dwLowDateTime, played.dwLowDateTime);
        EXPECT_EQ(kept.dwHighDateTime, played.dwHighDateTime);
        EXPECT_EQ(VersionColumn(*library_, c.plugin, path), "Ver1.02");
        // The replay and the library are dropped so the next case loads its own plug-in into a
        // folder with no leftover replay.
        fs::remove(path);
        library_.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Skarn

const std::vector<std::string> kColours = {"1P", "2P", "3P", "4P", "5P", "6P"};

std::vector<std::string> VortalisStages() {
    // A copy of the plug-in's own name table, compared item by item with the stage list.
    const auto& stages = VortalisNameTables().stages;
    return {stages.begin(), stages.end()};
}

class SkarnEditorTest : public VersusEditorTest {
protected:
    // Every test of this fixture works on Skarn, so the library is loaded before each one.
    void SetUp() override { Load("Skarn"); }
};

TEST_F(SkarnEditorTest, OpensOnTheReplaysColoursAndStageAndOkWithoutChangesKeepsEveryByte) {
    // Stage 22 and colours 0 and 5 are the last or the first item of their lists, so an off-by-one
    // in the selection would show.
    Bytes original = VortalisImage({.stage = 22, .p1Colour = 0, .p2Colour = 5});
    std::string path = Write("match.rep", original);
    Appearance seen;
    std::vector<std::string> p1Items, p2Items, stageItems;
    std::string p1Shown, p2Shown, stageShown;
    DialogRun run = Edit(path, [&](LiveDialog& dialog) {
        seen = Observe(dialog);
        p1Items = Items(dialog, 1004);
        p2Items = Items(dialog, 1005);
        stageItems = Items(dialog, 1006);
        p1Shown = dialog.Text(1004);
        p2Shown = dialog.Text(1005);
        stageShown = dialog.Text(1006);
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(run.appeared);
    EXPECT_FALSE(run.outlived);
    EXPECT_EQ(run.code, kDone);
    ExpectAppearance(seen, kSkarn102);
    EXPECT_EQ(p1Items, kColours);
    EXPECT_EQ(p2Items, kColours);
    // 23 stage names, so stage 22 is the last item and the shown text must equal back().
    ASSERT_EQ(stageItems.size(), 23u);
    EXPECT_EQ(stageItems, VortalisStages());
    EXPECT_EQ(p1Shown, "1P");
    // Colour 5 is the sixth item, "6P", and colour 0 the first, "1P".
    EXPECT_EQ(p2Shown, "6P");
    EXPECT_EQ(stageShown, stageItems.back());
    EXPECT_EQ(ReadFile(path), original);
    // OK without a change writes nothing and leaves no file besides the replay.
    EXPECT_EQ(FilesBesideThePlugin(), std::vector<std::string>{"match.rep"});
}

// The stage lives in byte 6 and the colours in bytes 8 and 10; no other byte may change.
TEST_F(SkarnEditorTest, ChangingTheStageOnlyChangesByte6AndColoursBytes8And10) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> choices;  // list, item
        std::vector<std::size_t> changed;
    };
    const std::vector<Case> cases = {
        {"stage 22 to 3", {{1006, 3}}, {6}},
        {"colours to 3P and 2P", {{1004, 2}, {1005, 1}}, {8, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh file for each case, so the changes of one case cannot show up in the next.
        Bytes original = VortalisImage({.stage = 22, .p1Colour = 0, .p2Colour = 5});
        std::string path = Write("match.rep", original);
        DialogRun run = Edit(path, [&](LiveDialog& dialog) {
            for (auto [list, item] : c.choices) Choose(dialog, list, item);
            dialog.Click(IDOK);
        });
        EXPECT_EQ(run.code, kDone);
        Bytes written = ReadFile(path);
        ASSERT_EQ(written.size(), original.size());
        // An exact list, so any stray write elsewhere in the replay fails the case.
        EXPECT_EQ(ChangedBytes(original, written), c.changed);
    }
}

TEST_F(SkarnEditorTest, AFileThatIsNoVortalisReplayGives2WithoutADialog) {
    struct Case {
        std::string name;
        Bytes bytes;
    };
    // A valid image under the .rpy extension, an image with marker 103, and 11 zero bytes are each
    // refused.
    const std::vector<Case> cases = {
        {"match.rpy", VortalisImage({})},
        {"marker.rep", VortalisImage({.marker = 103})},
        {"short.rep", Bytes(11, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write(c.name, c.bytes);
        DialogRun run = Edit(path, [&](LiveDialog& dialog) { dialog.Click(IDOK); });
        EXPECT_FALSE(run.appeared);
        EXPECT_EQ(run.code, kCannotRead);
        // A refused file is left as it was.
        EXPECT_EQ(ReadFile(path), c.bytes);
    }
    // A file that does not exist takes the same path: no dialog and code 2.
    DialogRun run = Edit(folder_.File("missing.rep"), [&](LiveDialog& dialog) { dialog.Click(IDOK); });
    EXPECT_FALSE(run.appeared);
    EXPECT_EQ(run.code, kCannotRead);
}

// A replay cut short by another program while the dialog was open is another replay now: OK
// writes nothing and says why. One made read-only fails to save as the user expects, silently.
TEST_F(SkarnEditorTest, AReplayTruncatedOrMadeReadOnlyWhileOpenGives3AndKeepsItsBytes) {
    // Both cases change the file after the dialog has read it, and before OK is pressed.
    for (bool truncate : {true, false}) {
        SCOPED_TRACE(truncate ? "truncated to 8 bytes" : "made read-only");
        Bytes original = VortalisImage({});
        std::string path = Write(truncate ? "cut.rep" : "locked.rep", original);
        Question warning;
        DialogRun run = Edit(path, [&](LiveDialog& dialog) {
            if (truncate)
                fs::resize_file(path, 8);
            else
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
            // A stage change gives OK something to write.
            Choose(dialog, 1006, 1);
            // Any box raised by OK is answered with OK; when none appears, warning.shown stays
            // false.
            warning = ClickAndAnswer(dialog, IDOK, IDOK);
        });
        if (truncate)
            ExpectChangedMeanwhileWarning(warning);
        else
            EXPECT_FALSE(warning.shown);
        EXPECT_TRUE(run.appeared);
        EXPECT_EQ(run.code, kSaveFailed);
        // The truncated file keeps its 8 bytes and the read-only one all of its bytes; neither is
        // written to.
        EXPECT_EQ(ReadFile(path), truncate ? Bytes(original.begin(), original.begin() + 8) : original);
        // The attribute is cleared first because Windows refuses to delete a read-only file.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove(path);
    }
    // With both replays gone, only the plug-in's copy may remain.
    EXPECT_EQ(FilesBesideThePlugin(), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------------------------
// sundrel

// records stage records with the stages 1, 2, 3 ... and the name "Ab".
MistgaleLayout Mistgale(std::uint8_t difficulty, std::size_t records, bool oldFormat = false) {
    // A thin wrapper, so that the cases below read as difficulty, record count and format.
    return samples::MistgaleWithStages(difficulty, records, oldFormat);
}

std::vector<std::string> MistgaleStages() {
    // A copy of the plug-in's stage name table, which the lists are expected to offer in full.
    const auto& stages = MistgaleNames().stageNames;
    return {stages.begin(), stages.end()};
}

class SundrelEditorTest : public VersusEditorTest {
protected:
    // Every test of this fixture works on sundrel, so the library is loaded before each one.
    void SetUp() override { Load("sundrel"); }
};

// What the dialog shows of the stage lists: for each, whether it is enabled, its items and the
// selected item's text.
struct ListsSeen {
    std::vector<bool> enabled;
    std::vector<std::vector<std::string>> items;
    std::vector<std::string> shown;
};

// Walks kStageLists in order, so index i of each vector belongs to STAGE i+1.
ListsSeen SeeLists(const LiveDialog& dialog) {
    ListsSeen seen;
    for (int list : kStageLists) {
        seen.enabled.push_back(Enabled(dialog, list));
        seen.items.push_back(Items(dialog, list));
        seen.shown.push_back(dialog.Text(list));
    }
    return seen;
}

TEST_F(SundrelEditorTest, OpensWithOneListPerEditableStage) {
    struct Case {
        const char* what;
        MistgaleLayout layout;
        std::size_t lists;
        bool convertible;
    };
    // The number of editable lists depends on the difficulty and format: difficulty 2 gives none,
    // and the old-format replay with 9 records gives 7.
    const std::vector<Case> cases = {
        {"story: no list", Mistgale(2, 4), 0, false},
        {"duel with one stage", Mistgale(0, 1), 1, false},
        {"new-format arcade with 10 stages", Mistgale(5, 10), 10, false},
        {"old-format arcade with 9 stages: 7", Mistgale(6, 9, true), 7, true},
    };
    const std::vector<std::string> stages = MistgaleStages();
    // 21 names; the lists must hold every one of them.
    ASSERT_EQ(stages.size(), 21u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes original = BuildMistgaleReplay(c.layout);
        std::string path = Write("replay001.rep", original);
        Appearance seen;
        ListsSeen lists;
        std::string name;
        bool convertEnabled = true, convertChecked = true, okEnabled = false;
        DialogRun run = Edit(path, [&](LiveDialog& dialog) {
            seen = Observe(dialog);
            lists = SeeLists(dialog);
            name = dialog.Text(kNameBox);
            convertEnabled = Enabled(dialog, kConvertBox);
            convertChecked = dialog.Checked(kConvertBox);
            okEnabled = Enabled(dialog, IDOK);
            dialog.Click(IDCANCEL);
        });
        ASSERT_TRUE(run.appeared);
        EXPECT_FALSE(run.outlived);
        EXPECT_EQ(run.code, kCancelled);
        ExpectAppearance(seen, Sundrel102());
        EXPECT_EQ(name, "Ab");
        for (std::size_t i = 0; i < 10; ++i) {
            SCOPED_TRACE("list " + std::to_string(i + 1));
            bool inUse = i < c.lists;
            EXPECT_EQ(lists.enabled[i], inUse);
            EXPECT_EQ(lists.items[i], inUse ? stages : std::vector<std::string>{});
            // Records hold stages 1, 2, 3 and so on, so list 1 shows stages[1]. An unused list is
            // empty and shows nothing.
            EXPECT_EQ(lists.shown[i], inUse ? stages[i + 1] : "");
        }
        // The conversion box is only enabled for the old-format replay, and it never starts
        // checked.
        EXPECT_EQ(convertEnabled, c.convertible);
        EXPECT_FALSE(convertChecked);
        EXPECT_TRUE(okEnabled);
        EXPECT_EQ(ReadFile(path), original);
    }
}

TEST_F(SundrelEditorTest, OkFollowsTheNameAndTheStagesAndTheNameBoxTakesEightBytes) {
    Bytes original = BuildMistgaleReplay(Mistgale(5, 3));
    std::string path = Write("replay001.rep", original);
    struct Step {
        const char* what;
        std::function<void(LiveDialog&)> change;
        bool okEnabled;
    };
    // The steps run in order on one dialog, each acting on the state the previous one left, and
    // after each the state of OK is recorded.
    const std::vector<Step> steps = {
        {"a double-byte character", [](LiveDialog& d) { d.SetText(kNameBox, "Ab\x82\xA0"); }, false},
        {"deleted again", [](LiveDialog& d) { d.SetText(kNameBox, "Ab"); }, true},
        // No Shift-JIS form: refused, where best fit would have made it the game's '\'.
        {"U+00A5", [](LiveDialog& d) { d.SetWideText(kNameBox, L"A\u00A5"); }, false},
        {"a character outside the alphabet", [](LiveDialog& d) { d.SetText(kNameBox, "A'"); }, false},
        {"an empty name", [](LiveDialog& d) { d.SetText(kNameBox, ""); }, true},
        {"an empty stage entry in list 2", [](LiveDialog& d) { Choose(d, 1005, 17); }, false},
        {"a named stage in list 2", [](LiveDialog& d) { Choose(d, 1005, 4); }, true},
    };
    std::vector<bool> okSeen;
    bool eighthTyped = false, ninthTyped = true;
    std::string typed;
    DialogRun run = Edit(path, [&](LiveDialog& dialog) {
        for (const Step& step : steps) {
            step.change(dialog);
            // Settling lets the dialog handle the change before OK's state is read.
            Settle(dialog);
            okSeen.push_back(Enabled(dialog, IDOK));
        }
        // Seven characters, so "e" makes the eighth and is accepted, while "X" would be a ninth
        // and is refused.
        dialog.SetText(kNameBox, "Mistgal");
        eighthTyped = dialog.Type(kNameBox, "e");
        ninthTyped = dialog.Type(kNameBox, "X");
        typed = dialog.Text(kNameBox);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(run.code, kDone);
    for (std::size_t i = 0; i < steps.size() && i < okSeen.size(); ++i)
        EXPECT_EQ(okSeen[i], steps[i].okEnabled) << steps[i].what;
    EXPECT_TRUE(eighthTyped);
    EXPECT_FALSE(ninthTyped);
    EXPECT_EQ(typed, "Mistgale");
    Bytes written = ReadFile(path);
    ASSERT_EQ(written.size(), original.size());
    // The name "Mistgale" (no end byte) and the stage of record 1 (records at 60, 80 and 101).
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 8), (Bytes{12, 34, 44, 45, 32, 26, 37, 30}));
    // Bytes 0 to 7 hold the name. With records at 60, 80 and 101, record 1 starts at 80 and its
    // stage sits at 80 + 6 = 86.
    EXPECT_EQ(ChangedBytes(original, written), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 86}));
    // List 2 was last set to item 4, so the stage byte becomes 4.
    EXPECT_EQ(written[86], 4);
}

TEST_F(SundrelEditorTest, OkWithoutChangesRewritesOnlyTheNameBytesAfterTheName) {
    Bytes original = BuildMistgaleReplay(Mistgale(5, 10));
    std::string path = Write("replay001.rep", original);
    DialogRun run = Edit(path, [&](LiveDialog& dialog) { dialog.Click(IDOK); });
    EXPECT_EQ(run.code, kDone);
    Bytes written = ReadFile(path);
    ASSERT_EQ(written.size(), original.size());
    // "Ab" fills bytes 0 and 1 unchanged. Bytes 2 to 7 are all rewritten as 100, and byte 2 is
    // missing from the diff because it already held 100.
    EXPECT_EQ(ChangedBytes(original, written), (std::vector<std::size_t>{3, 4, 5, 6, 7}));
    EXPECT_EQ(Bytes(written.begin() + 2, written.begin() + 8), Bytes(6, 100));
    EXPECT_EQ(FilesBesideThePlugin(), std::vector<std::string>{"replay001.rep"});
}

TEST_F(SundrelEditorTest, TheConversionAsksFirstAndYesMakesTheReplayNewFormat) {
    Bytes original = BuildMistgaleReplay(Mistgale(6, 9, true));
    std::string path = Write("replay001.rep", original);
    Question refused, accepted;
    bool afterNo = true, afterYes = false;
    DialogRun run = Edit(path, [&](LiveDialog& dialog) {
        // No leaves the box unchecked and Yes checks it, both from the same question.
        refused = ClickConvertAndAnswer(dialog, IDNO);
        afterNo = dialog.Checked(kConvertBox);
        accepted = ClickConvertAndAnswer(dialog, IDYES);
        afterYes = dialog.Checked(kConvertBox);
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(run.appeared);
    EXPECT_FALSE(run.outlived);
    EXPECT_EQ(run.code, kDone);
    for (const Question* question : {&refused, &accepted}) {
        ASSERT_TRUE(question->shown);
        EXPECT_EQ(question->caption, "リプレイフォーマットの変更");
        EXPECT_EQ(question->texts, std::vector<std::string>{"本当にいいですか？"});
        EXPECT_EQ(question->buttons, (std::vector<int>{IDYES, IDNO}));
        EXPECT_EQ(question->defaultId, IDNO);
        EXPECT_TRUE(question->hasIcon);
    }
    EXPECT_FALSE(afterNo);
    EXPECT_TRUE(afterYes);
    Bytes written = ReadFile(path);
    // The conversion grows the file by 12 bytes.
    ASSERT_EQ(written.size(), original.size() + 12);
    // The 12 new bytes are zeros inserted at offset 48.
    EXPECT_EQ(Bytes(written.begin() + 48, written.begin() + 60), Bytes(12, 0));
    EXPECT_EQ(written[14], 7);
    // Everything from offset 48 of the original follows, shifted by 12 bytes.
    EXPECT_TRUE(std::equal(original.begin() + 48, original.end(), written.begin() + 60));
}

TEST_F(SundrelEditorTest, AForeignFileGives2AndAReplayTruncatedWhileOpenGives3) {
    Bytes replay = BuildMistgaleReplay(Mistgale(5, 3));
    // A valid replay under the .rpy extension is refused without a dialog.
    std::string foreign = Write("replay002.rpy", replay);
    DialogRun run = Edit(foreign, [&](LiveDialog& dialog) { dialog.Click(IDOK); });
    EXPECT_FALSE(run.appeared);
    EXPECT_EQ(run.code, kCannotRead);
    EXPECT_EQ(ReadFile(foreign), replay);

    // Cut short by another program while the dialog was open: OK writes nothing and says why.
    std::string path = Write("replay003.rep", replay);
    // 60 + 20 + 21 + 6 = 107. With records at 60, 80 and 101, the file ends 6 bytes into the third
    // record.
    const std::size_t cut = 60 + 20 + 21 + 6;
    Question warning;
    run = Edit(path, [&](LiveDialog& dialog) {
        fs::resize_file(path, cut);
        // OK is pressed after the file shrank; the warning it raises is answered with OK.
        warning = ClickAndAnswer(dialog, IDOK, IDOK);
    });
    EXPECT_TRUE(run.appeared);
    ExpectChangedMeanwhileWarning(warning);
    EXPECT_EQ(run.code, kSaveFailed);
    EXPECT_EQ(ReadFile(path), Bytes(replay.begin(), replay.begin() + cut));
}

// ---------------------------------------------------------------------------------------------
// Both editors

// Each editor left by Cancel or by its close box after the user changed what it takes.
TEST_F(VersusEditorTest, CancelAndTheCloseBoxOfEitherEditorEndWith6AndWriteNothing) {
    struct Case {
        std::string plugin;
        std::string name;
        Bytes replay;
        std::function<void(LiveDialog&)> change;
    };
    const std::vector<Case> cases = {
        {"Skarn", "match.rep", VortalisImage({}), [](LiveDialog& dialog) { Choose(dialog, 1006, 0); }},
        {"sundrel", "replay001.rep", BuildMistgaleReplay(Mistgale(6, 9, true)),
         [](LiveDialog& dialog) {
             // Yes, so that a pending conversion is among what must not be written.
             ClickConvertAndAnswer(dialog, IDYES);
             dialog.SetText(kNameBox, "Other");
             Choose(dialog, 1004, 9);
         }},
    };
    for (const Case& c : cases) {
        Load(c.plugin);
        std::string path = Write(c.name, c.replay);
        // The same file is edited twice, once left by Cancel and once by the close box, and must
        // stay unchanged after each.
        for (bool closeBox : {false, true}) {
            SCOPED_TRACE(c.plugin + (closeBox ? ", close box" : ", Cancel"));
            DialogRun run = Edit(path, [&](LiveDialog& dialog) {
                c.change(dialog);
                LeaveWithoutSaving(dialog, closeBox);
            });
            ExpectCancelledRun(run);
            EXPECT_EQ(ReadFile(path), c.replay);
        }
        // The replay and the library are dropped before the other plug-in is loaded into the same
        // folder.
        fs::remove(path);
        library_.reset();
    }
}

}  // namespace
}  // namespace pellan::dialog_test
