#pragma once
// sundrel's edit dialog: the player name and the stage of each stage record of a Mistgale
// replay, and the conversion of an old-format replay to the new format. OK stays disabled
// while the name holds a character the game cannot store or an editable list has no named
// stage. The replay is opened and decoded once, when the dialog opens; OK writes that same
// replay back, keeping its last-write time (its version).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "dialogs/dialog_view.h"
#include "platform/files.h"
#include "mistgale/mistgale_header.h"
#include "mistgale/mistgale_record.h"
#include "mistgale/mistgale_tables.h"

namespace pellan {

// What the plug-in supplies: its name tables and the ids of the controls.
struct MistgaleEditorSetup {
    const MistgaleTables& (*tables)();
    int nameBox;
    std::array<int, kMistgaleNewSlotCount> stageLists;  // stage records 0 to 9
    int convertBox;
};

// The conversion's question, with Yes and No.
inline constexpr std::string_view kConvertQuestion = "本当にいいですか？";
inline constexpr std::string_view kConvertCaption = "リプレイフォーマットの変更";
// The bytes the name box takes: one per character of the name.
inline constexpr std::size_t kNameBoxLimit = kMistgaleNameBytes;

class MistgaleEditor final : public DialogLogic {
public:
    MistgaleEditor(std::string path, const MistgaleEditorSetup& setup) : path_(std::move(path)), setup_(setup) {}

    // Ends with 2 at once when the file cannot be read or is no Mistgale replay.
    void OnInit(DialogView& view) override;
    // OK: 0 saved, 3 not saved (the replay keeps every byte); Cancel: 6. Changes of the name
    // and the lists enable or disable OK; checking the conversion box asks first.
    bool OnCommand(DialogView& view, int item, int notification) override;
    void OnClose(DialogView& view) override;
    // 2 when opening failed, 3 when a save failed: the replay keeps every byte.
    std::int32_t FailureCode(DialogStage stage) const override;

private:
    void RefreshOkButton(DialogView& view) const;
    bool IsStageList(int item) const;
    std::int32_t Save(DialogView& view);

    std::string path_;
    const MistgaleEditorSetup& setup_;
    std::size_t editableStages_ = 0;  // fixed on opening: the first lists in use
    // The replay shown, open from opening to the end, and what opening decoded of it: OK saves
    // onto this file only.
    std::unique_ptr<platform::FileReader> file_ = std::make_unique<platform::FileReader>();
    MistgaleReplay decoded_;
};

}  // namespace pellan
