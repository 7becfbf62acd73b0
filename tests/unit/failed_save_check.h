#pragma once
// What every record editor owes the user when OK cannot save: the dialog ends with 3, the replay
// (if it is still there) keeps every byte, and nothing is left beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "contract/host_contract.h"
#include "fake_dialog_view.h"
#include "file_size_limit.h"
#include "dialogs/dialog_view.h"
#include "tests/support/test_support.h"

namespace pellan::testing {

// Presses OK, with writes limited to writeLimit bytes (0: no limit), and checks the outcome.
// Removes the replay afterwards, so the next case starts from an empty folder.
inline void ExpectOkFailsAndKeepsReplay(DialogLogic& editor, FakeDialogView& view, const std::string& path,
                                        std::size_t writeLimit, const TempDir& dir) {
    bool existed = std::filesystem::exists(path);
    Bytes before = existed ? ReadFile(path) : Bytes{};
    {
        std::optional<FileSizeLimit> limit;
        if (writeLimit) {
            ASSERT_TRUE(limit.emplace(writeLimit).Active());
        }
        EXPECT_TRUE(editor.OnCommand(view, kOkCommand, 0));
    }
    EXPECT_EQ(view.endCalls, 1);
    EXPECT_EQ(view.EndCode(), kSaveFailed);
    EXPECT_EQ(std::filesystem::exists(path), existed);
    if (existed) {
        EXPECT_EQ(ReadFile(path), before);
    }
    std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(dir.Names(), existed ? std::vector<std::string>{name} : std::vector<std::string>{});
    if (existed) ::chmod(path.c_str(), 0644);
    std::filesystem::remove(path);
}

}  // namespace pellan::testing
