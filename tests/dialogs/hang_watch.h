#pragma once
// A dialog test that never ends would keep the run waiting until the script's time limit and
// leave a log that says nothing of where it stopped. HangWatch notes each test's start; when
// one runs longer than its limit, a thread of its own prints the test's name, every window of
// the process (what is still open, modal or waiting for an answer), what the program's report
// adds and where the test's thread stands, then ends the process with kHungExitCode. The thread ends with the test program: a thread still running at exit is
// ended by a signal, which the 32-bit emulator turns into a crash.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pellan::dialog_test {

constexpr int kHungExitCode = 97;  // a code that neither wine nor the C runtime gives
constexpr DWORD kReportMs = 20000;
constexpr const char* kReportStopped = "the report stopped here after";

// The windows of this process, one line each: thread (the test's own marked), class, caption
// in UTF-8, owner and state.
inline BOOL CALLBACK PrintWindowOfThisProcess(HWND window, LPARAM testThread) {
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return TRUE;
    char kind[64] = {}, caption[256] = {};
    wchar_t wide[128] = {};
    GetClassNameA(window, kind, sizeof kind);
    InternalGetWindowText(window, wide, 128);  // the stored caption: no message to a thread that may hang
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, caption, sizeof caption, nullptr, nullptr);
    std::fprintf(stderr, "  window %p thread %lu%s class \"%s\" caption \"%s\" owner %p%s%s\n", static_cast<void*>(window),
                 static_cast<unsigned long>(thread), thread == DWORD(testThread) ? " (the test's)" : "", kind, caption,
                 static_cast<void*>(GetWindow(window, GW_OWNER)), IsWindowVisible(window) ? " visible" : " hidden",
                 IsWindowEnabled(window) ? "" : " disabled");
    return TRUE;
}

// "module+0xoffset" of a code address, or nothing when no module holds it.
inline bool DescribeCodeAddress(std::uintptr_t address, char* out, std::size_t size) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(address), &module))
        return false;
    MEMORY_BASIC_INFORMATION page{};
    if (!VirtualQuery(reinterpret_cast<void*>(address), &page, sizeof page)) return false;
    const DWORD executable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    if (!(page.Protect & executable)) return false;
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    const char* name = std::strrchr(path, '\\') ? std::strrchr(path, '\\') + 1 : path;
    std::snprintf(out, size, "%s+0x%lx", name,
                  static_cast<unsigned long>(address - reinterpret_cast<std::uintptr_t>(module)));
    return true;
}

// Where a thread stands: its instruction pointer, then every word of its stack (up to 64 KiB
// above the stack pointer) that points into a module's code: return addresses, the caller
// chain, with some stale ones among them. Enough to tell a wait in wine's code from one in a
// plug-in's; the offsets resolve with the build's symbols (addr2line).
inline void PrintStackOf(HANDLE thread, const char* who) {
    if (SuspendThread(thread) == DWORD(-1)) {
        std::fprintf(stderr, "  %s: cannot be suspended\n", who);
        return;
    }
    std::fprintf(stderr, "  %s:", who);  // before the context: a report that stops here names the thread
    std::fflush(stderr);
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    if (GetThreadContext(thread, &context)) {
#ifdef _WIN64
        const std::uintptr_t pc = context.Rip, sp = context.Rsp;
#else
        const std::uintptr_t pc = context.Eip, sp = context.Esp;
#endif
        char place[MAX_PATH + 32] = "?";
        DescribeCodeAddress(pc, place, sizeof place);
        std::fprintf(stderr, " at %s, stack:", place);
        MEMORY_BASIC_INFORMATION region{};
        if (VirtualQuery(reinterpret_cast<void*>(sp), &region, sizeof region)) {
            const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
            const std::uintptr_t last = end - sp > 65536 ? sp + 65536 : end;
            int shown = 0;
            for (std::uintptr_t at = sp; at + sizeof(std::uintptr_t) <= last && shown < 48; at += sizeof(std::uintptr_t)) {
                const std::uintptr_t word = *reinterpret_cast<const std::uintptr_t*>(at);
                if (DescribeCodeAddress(word, place, sizeof place)) {
                    std::fprintf(stderr, " %s", place);
                    ++shown;
                }
            }
        }
        std::fprintf(stderr, "\n");
    } else {
        std::fprintf(stderr, " no context\n");
    }
    ResumeThread(thread);
}

class HangWatch : public ::testing::EmptyTestEventListener {
public:
    // report, when given, prints what else the program knows of the hang.
    HangWatch(DWORD limitMs, void (*report)()) : watched_(new Watched{}) {
        InitializeCriticalSection(&watched_->lock);
        watched_->limitMs = limitMs;
        watched_->report = report;
        watched_->testThread = GetCurrentThreadId();
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &watched_->testThreadHandle,
                        THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, 0);
        watched_->stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        watched_->reportNow = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        watched_->reportDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        // Both threads from the start: a thread started at the moment of a hang might not start.
        reporter_ = CreateThread(nullptr, 0, Report, watched_, 0, nullptr);
        thread_ = CreateThread(nullptr, 0, Watch, watched_, 0, nullptr);
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        SetEvent(watched_->stop);
        SetEvent(watched_->reportNow);  // the reporter sees stop and ends
        for (HANDLE thread : {thread_, reporter_}) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
    }

    void OnTestStart(const ::testing::TestInfo& test) override {
        EnterCriticalSection(&watched_->lock);
        std::snprintf(watched_->running, sizeof watched_->running, "%s.%s", test.test_suite_name(), test.name());
        watched_->started = GetTickCount();
        LeaveCriticalSection(&watched_->lock);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        EnterCriticalSection(&watched_->lock);
        watched_->running[0] = '\0';
        LeaveCriticalSection(&watched_->lock);
    }

private:
    // What the thread reads. Never freed: a program that ends before OnTestProgramEnd leaves
    // the thread running while its static objects (GoogleTest's listeners among them) go.
    struct Watched {
        CRITICAL_SECTION lock;
        char running[512];  // the running test, empty between tests
        DWORD started;
        DWORD limitMs;
        DWORD testThread;  // the one that runs the tests
        HANDLE testThreadHandle;
        void (*report)();
        HANDLE stop;       // set when the tests are done
        HANDLE reportNow, reportDone;
    };

    // Prints the report of a hang when asked: the windows, what the program adds, and where
    // the test's thread stands.
    static DWORD WINAPI Report(void* argument) {
        auto* watched = static_cast<Watched*>(argument);
        WaitForSingleObject(watched->reportNow, INFINITE);
        if (WaitForSingleObject(watched->stop, 0) == WAIT_OBJECT_0) return 0;
        EnumWindows(PrintWindowOfThisProcess, LPARAM(watched->testThread));
        if (watched->report) watched->report();
        if (watched->testThreadHandle) PrintStackOf(watched->testThreadHandle, "the test's thread");
        std::fflush(stderr);
        SetEvent(watched->reportDone);
        return 0;
    }

    static DWORD WINAPI Watch(void* argument) {
        auto* watched = static_cast<Watched*>(argument);
        while (WaitForSingleObject(watched->stop, 1000) == WAIT_TIMEOUT) {
            char name[sizeof watched->running];
            EnterCriticalSection(&watched->lock);
            const bool hung = watched->running[0] != '\0' && GetTickCount() - watched->started > watched->limitMs;
            std::memcpy(name, watched->running, sizeof name);
            LeaveCriticalSection(&watched->lock);
            if (!hung) continue;
            std::fflush(stdout);
            std::fprintf(stderr, "[  HUNG    ] %s: no end after %lu s; the windows of the process:\n", name,
                         static_cast<unsigned long>(watched->limitMs / 1000));
            std::fflush(stderr);
            SetEvent(watched->reportNow);
            // Nothing in the report sends a message or waits for program code; a report that
            // does not end waits for a thread that wine cannot stop for its context, one held
            // in wine's or the emulator's own code.
            if (WaitForSingleObject(watched->reportDone, kReportMs) == WAIT_TIMEOUT) {
                std::fprintf(stderr, "\n  %s %lu s: a thread did not stop for its context\n", kReportStopped,
                             static_cast<unsigned long>(kReportMs / 1000));
                std::fflush(stderr);
            }
            // At once, without the plug-ins' detach: whatever holds the test may hold that too.
            TerminateProcess(GetCurrentProcess(), kHungExitCode);
        }
        return 0;
    }

    Watched* watched_;
    HANDLE thread_, reporter_;
};

}  // namespace pellan::dialog_test
