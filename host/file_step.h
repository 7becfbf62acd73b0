#pragma once
// One file's step of a tvphost mode (reading its head, listing it, probing it, opening its
// dialog, converting it), run so that an exception ends that step only: the mode reports the
// file, goes on with the next one and ends with an exit code that says a step failed.
#include <exception>
#include <new>
#include <string>

namespace pellan::host {

// What happened, in words that need no memory to be printed.
inline constexpr const char* kNotEnoughMemory = "there was not enough memory";
inline constexpr const char* kUnknownException = "an exception of unknown type";

// Runs step(). When it throws, report(what) is called inside the handler with what happened:
// kNotEnoughMemory for std::bad_alloc, the exception's own text, or kUnknownException; report
// must not throw. Gives whether the step ran to its end.
template <class Step, class Report>
bool RunFileStep(Step&& step, Report&& report) noexcept {
    try {
        step();
        return true;
    } catch (const std::bad_alloc&) {
        report(kNotEnoughMemory);
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report(kUnknownException);
    }
    return false;
}

// A failed step on standard error: "tvphost: <plug-in>: <step> <file> failed: <what>", without
// "<plug-in>: " when the step involves no plug-in and without " <file>" when it involves no file.
void ReportStepFailure(const std::string& plugin, const char* step, const std::string& path, const char* what) noexcept;

// The same step reported that way.
template <class Step>
bool RunFileStep(const std::string& plugin, const char* stepName, const std::string& path, Step&& step) noexcept {
    return RunFileStep(step, [&](const char* what) { ReportStepFailure(plugin, stepName, path, what); });
}

}  // namespace pellan::host
