// The barrier between the plug-in and its host: whatever a call does, the host gets one of the
// interface's answers, a buffer only with 0, null with 4, its own pointer back with 1 and 2, and
// no buffer is lost on the way (the sanitizer build's leak check sees one that is).
#include "frame/call_barrier.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_dialog_view.h"
#include "dialogs/dialog_view.h"

namespace pellan {
namespace {

TEST(CallBarrier, ADataExportHandsOnABufferOnlyWithDone) {
    struct Case {
        const char* name;
        std::int32_t code;  // what the call returns after filling its buffer
        bool throws;        // the call throws after filling its buffer instead
        std::int32_t answer;
        bool outIsBuffer, outIsNull, outUntouched;
    };
    const std::vector<Case> cases = {
        {"done", kDone, false, kDone, true, false, false},
        {"no memory", kNoMemory, false, kNoMemory, false, true, false},
        {"not this plug-in's file", kNotSupported, false, kNotSupported, false, false, true},
        {"cannot be read", kCannotRead, false, kCannotRead, false, false, true},
        {"bad_alloc after the buffer", 0, true, kNoMemory, false, true, false},
    };
    char untouched = 'u';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char* out = &untouched;
        char* filled = nullptr;
        const std::int32_t answer = CallWithHostBuffer(&out, [&](char** buffer) -> std::int32_t {
            EXPECT_NE(buffer, nullptr);
            *buffer = filled = platform::AllocateHostBuffer(16);
            if (c.throws) throw std::bad_alloc();
            return c.code;
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(out == filled, c.outIsBuffer);
        EXPECT_EQ(out == nullptr, c.outIsNull);
        EXPECT_EQ(out == &untouched, c.outUntouched);
        if (c.outIsBuffer) platform::FreeHostBuffer(out);
    }
    // Without an out pointer the call gets none, and an exception still answers 4.
    EXPECT_EQ(CallWithHostBuffer(nullptr, [](char** buffer) -> std::int32_t {
                  EXPECT_EQ(buffer, nullptr);
                  throw std::runtime_error("any exception");
              }),
              kNoMemory);
}

TEST(CallBarrier, AnyExceptionGivesTheFailureAnswer) {
    EXPECT_EQ(CallOrAnswer(0, [] { return 7; }), 7);
    EXPECT_EQ(CallOrAnswer(0, []() -> int { throw std::bad_alloc(); }), 0);
    EXPECT_EQ(CallOrAnswer(-1, []() -> int { throw 42; }), -1);
}

// A dialog logic whose handlers throw: the dialog ends with the logic's code for the stage the
// exception came from, and nothing is thrown into the system's dialog code.
class ThrowingLogic final : public DialogLogic {
public:
    void OnInit(DialogView&) override { throw std::bad_alloc(); }
    bool OnCommand(DialogView&, int, int) override { throw std::bad_alloc(); }
    void OnClose(DialogView&) override { throw std::logic_error("closing"); }
    std::int32_t FailureCode(DialogStage stage) const override { return stage == DialogStage::Opening ? 2 : 3; }
};

TEST(CallBarrier, ADialogHandlerThatThrowsEndsTheDialogWithItsStagesCode) {
    ThrowingLogic logic;
    struct Case {
        const char* name;
        DialogStage stage;
        std::function<bool(DialogView&)> handler;
        std::int32_t code;
    };
    const std::vector<Case> cases = {
        {"opening", DialogStage::Opening, [&](DialogView& v) { logic.OnInit(v); return true; }, 2},
        {"a command", DialogStage::Open, [&](DialogView& v) { return logic.OnCommand(v, 1, 0); }, 3},
        {"the close box", DialogStage::Open, [&](DialogView& v) { logic.OnClose(v); return true; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FakeDialogView view;
        EXPECT_TRUE(RunDialogHandler(view, logic, c.stage, [&] { return c.handler(view); }));
        EXPECT_EQ(view.endCalls, 1);
        EXPECT_EQ(view.EndCode(), c.code);
    }
}

}  // namespace
}  // namespace pellan
