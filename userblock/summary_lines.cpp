#include "userblock/summary_lines.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "userblock/old_generation_lines.h"
#include "util/text_split.h"

namespace pellan {

namespace {

constexpr std::uint32_t kWindowBytes = BlockWindow::kWindowBytes;

// A walk through the lines of a block's text, a window at a time.
class BlockLineWalk {
public:
    using Visitor = void (*)(void* context, std::string_view line);

    BlockLineWalk(BlockWindow& window, const UserBlockPlace& place, std::size_t headBytes, Visitor visitor,
                  void* context)
        : window_(window), end_(place.bodyOffset + place.heldBytes), headBytes_(headBytes), visitor_(visitor),
          context_(context) {}

    // Hands each line from at that ends in lineEnd ("\r\n" or "\n"). Returns where the text
    // after the last of them starts, which with lastLine is handed as one more line (empty at
    // the text's end); none when a read fails.
    std::optional<std::uint64_t> Lines(std::uint64_t at, std::string_view lineEnd, bool lastLine) {
        bool fullWindow = false;
        while (at < end_) {
            std::string_view bytes;
            if (!View(at, fullWindow, bytes)) return std::nullopt;
            // Every line that ends in the view, without asking the window again for each.
            std::size_t from = 0;
            for (std::size_t found = bytes.find(lineEnd); found != std::string_view::npos;
                 found = bytes.find(lineEnd, from)) {
                Hand(bytes.substr(from, found - from));
                from = found + lineEnd.size();
            }
            if (from != 0) {
                at += from;
                fullWindow = false;
                continue;
            }
            if (at + bytes.size() == end_) {  // the text ends inside this line
                if (lastLine) Hand(bytes);
                return at;
            }
            // The window may have begun before the line: look again from its start.
            if (!fullWindow) {
                fullWindow = true;
                continue;
            }
            // A line longer than a window.
            std::uint64_t next = 0;
            if (!Gather(at, lineEnd, next)) return std::nullopt;
            if (!gatheredEnded_) {  // the text ends inside this line
                if (lastLine) Hand(gathered_);
                return at;
            }
            Hand(gathered_);
            at = next;
            fullWindow = false;
        }
        if (lastLine) Hand({});
        return at;
    }

private:
    // The bytes from at (before the text end), as many as the window holds from there, or a
    // whole window from at with fullWindow; no further than the text end, which the first NUL
    // met brings back to itself. Each byte is looked at for the NUL once, however many lines
    // of the window are viewed.
    bool View(std::uint64_t at, bool fullWindow, std::string_view& bytes) {
        const std::uint32_t wanted = std::uint32_t(std::min<std::uint64_t>(kWindowBytes, end_ - at));
        std::uint32_t held = 0;
        const std::uint8_t* start = window_.ViewFrom(at, fullWindow ? wanted : 1, held);
        if (start == nullptr) return false;
        std::uint32_t count = std::min(held, wanted);
        if (at + count > withoutNul_) {
            const std::uint32_t from = std::uint32_t(std::max(at, withoutNul_) - at);
            if (const void* nul = std::memchr(start + from, 0, count - from)) {
                count = std::uint32_t(static_cast<const std::uint8_t*>(nul) - start);
                end_ = at + count;
            }
            withoutNul_ = at + count;
        }
        bytes = std::string_view(reinterpret_cast<const char*>(start), count);
        return true;
    }

    // The line from at, gathered up to headBytes a window at a time until lineEnd (a CR LF may
    // fall across two windows) or the text end; next is where the walk goes on, the text end
    // when the line did not end there (gatheredEnded_ says which).
    bool Gather(std::uint64_t at, std::string_view lineEnd, std::uint64_t& next) {
        gathered_.clear();
        gatheredEnded_ = false;
        std::uint64_t length = 0;  // of the line so far
        bool crBefore = false;     // the bytes before ended in a CR
        for (std::uint64_t pos = at; pos < end_;) {
            std::string_view bytes;
            if (!View(pos, true, bytes)) return false;
            if (crBefore && !bytes.empty() && bytes.front() == '\n') {
                gathered_.resize(std::min<std::uint64_t>(gathered_.size(), length - 1));  // without the CR
                gatheredEnded_ = true;
                next = pos + 1;
                return true;
            }
            const std::size_t found = bytes.find(lineEnd);
            const std::string_view part = bytes.substr(0, found);
            gathered_.append(part.substr(0, headBytes_ - std::min(headBytes_, gathered_.size())));
            length += part.size();
            if (found != std::string_view::npos) {
                gatheredEnded_ = true;
                next = pos + found + lineEnd.size();
                return true;
            }
            crBefore = lineEnd == "\r\n" && !bytes.empty() && bytes.back() == '\r';
            pos += bytes.size();
        }
        next = end_;
        return true;
    }

    void Hand(std::string_view line) { visitor_(context_, line.substr(0, headBytes_)); }

    BlockWindow& window_;
    std::uint64_t end_;  // of the held body, or of the text once its NUL is met
    std::uint64_t withoutNul_ = 0;  // the bytes before it have been looked at for the NUL
    std::size_t headBytes_;
    Visitor visitor_;
    void* context_;
    std::string gathered_;  // the line that did not lie in one window
    bool gatheredEnded_ = false;
};

}  // namespace

void SummaryLines::Walk(LineEnds ends, std::size_t headBytes, Visitor visitor, void* context) const {
    if (window_ == nullptr) {
        const auto visit = [&](std::string_view line) { visitor(context, line); };
        if (ends == LineEnds::CrLfOnly) ForEachTerminatedLine(text_, visit);
        else ForEachLine(text_, visit);
        return;
    }
    BlockLineWalk walk(*window_, place_, headBytes, visitor, context);
    const std::optional<std::uint64_t> rest = walk.Lines(place_.bodyOffset, "\r\n", false);
    if (rest && ends == LineEnds::CrLfThenLf) walk.Lines(*rest, "\n", true);
}

}  // namespace pellan
