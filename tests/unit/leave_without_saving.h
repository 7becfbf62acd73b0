#pragma once
// The check every editor shares: leaving it by Cancel or by the close box ends it once with
// "cancelled" and leaves the replay's folder exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/host_contract.h"
#include "fake_dialog_view.h"
#include "dialogs/dialog_view.h"
#include "tests/support/test_support.h"

namespace pellan::testing {

template <typename Editor>
void ExpectLeavingWithoutSaving(Editor& editor, FakeDialogView& view, bool closeBox, const TempDir& dir,
                                const std::string& replayName, const Bytes& original) {
    if (closeBox)
        editor.OnClose(view);
    else
        EXPECT_TRUE(editor.OnCommand(view, kCancelCommand, 0));
    EXPECT_EQ(view.endCalls, 1);
    EXPECT_EQ(view.EndCode(), kCancelled);
    EXPECT_EQ(ReadFile(dir.File(replayName)), original);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{replayName});
}

}  // namespace pellan::testing
