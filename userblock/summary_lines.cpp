#include "userblock/summary_lines.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "userblock/old_generation_lines.h"
#include "util/record_values.h"
#include "util/sjis.h"
#include "util/text_split.h"

namespace pellan {

namespace {

constexpr std::uint32_t kWindowBytes = BlockWindow::kWindowBytes;

// The bytes kept of each item, part and run of a shortened line: one more than a value keeps,
// so that an item cut there is still longer than any key or kept value.
constexpr std::size_t kKeptRunBytes = kKeptValueBytes + 1;

bool IsOneOf(std::string_view set, char byte) { return set.find(byte) != std::string_view::npos; }

// A line's bytes in order, shortened as LineItems says into out. Characters are found as
// CharLengthAt finds them in the whole line (a lead byte takes the byte after it, unless it is
// the line's last), and separators only at their starts, as the readers' split finds them.
// Each kept run is cut after a whole character, so the shortened line splits where the whole
// one does: every run keeps at least its first kKeptRunBytes and no run becomes empty; an item
// also keeps its first kKeptRunBytes whatever its parts, so a value keeps its head; after the
// count-th item nothing is kept.
class ItemKeeper {
public:
    ItemKeeper(const LineItems& items, std::string& out) : items_(items), out_(out) {
        for (unsigned byte = 0; byte < 256; ++byte)
            marks_[byte] = IsLeadByte(std::uint8_t(byte)) || IsOneOf(items.separators, char(byte)) ||
                           IsOneOf(items.innerSeparators, char(byte));
    }

    void Feed(std::string_view bytes) {
        if (done_) return;
        std::size_t i = 0;
        if (leadHeld_ && !bytes.empty()) {
            const char character[2] = {lead_, bytes[0]};
            leadHeld_ = false;
            Take(std::string_view(character, 2));
            i = 1;
        }
        while (i < bytes.size()) {
            // Deep in an item whose kept bytes are all kept, a byte that is no separator and no
            // lead byte changes nothing but the counts: such bytes are passed over in one go.
            if (inItem_ && run_ >= kKeptRunBytes && (partsDone_ || (inPart_ && partRun_ >= kKeptRunBytes))) {
                const std::size_t from = i;
                while (i < bytes.size() && !marks_[static_cast<std::uint8_t>(bytes[i])]) ++i;
                run_ += i - from;
                partRun_ += i - from;
                if (i == bytes.size()) return;
            }
            if (done_) return;
            if (IsLeadByte(static_cast<std::uint8_t>(bytes[i]))) {
                if (i + 1 == bytes.size()) {  // its second byte comes with the next bytes, if any
                    lead_ = bytes[i];
                    leadHeld_ = true;
                    return;
                }
                Take(bytes.substr(i, 2));
                i += 2;
            } else {
                Take(bytes.substr(i, 1));
                ++i;
            }
        }
    }

    // The line ended: a lead byte held is its last character.
    void Finish() {
        if (leadHeld_) Take(std::string_view(&lead_, 1));
        leadHeld_ = false;
    }

private:
    void Take(std::string_view character) {
        if (done_) return;
        if (IsOneOf(items_.separators, character[0])) {
            if (inItem_) {
                inItem_ = false;
                run_ = 0;
                if (itemsSeen_ == items_.count) {
                    done_ = true;
                    return;
                }
            }
            Keep(character, run_ < kKeptRunBytes);
            run_ += character.size();
            return;
        }
        if (!inItem_) {
            inItem_ = true;
            ++itemsSeen_;
            run_ = 0;
            inPart_ = false;
            partsSeen_ = 0;
            partRun_ = 0;
            partsDone_ = items_.innerCount == 0;
        }
        // The parts of the item: runs of inner separators and of other characters.
        if (IsOneOf(items_.innerSeparators, character[0])) {
            if (inPart_) {
                inPart_ = false;
                partRun_ = 0;
                if (partsSeen_ == items_.innerCount) partsDone_ = true;
            }
        } else if (!inPart_) {
            inPart_ = true;
            ++partsSeen_;
            partRun_ = 0;
        }
        Keep(character, run_ < kKeptRunBytes || (!partsDone_ && partRun_ < kKeptRunBytes));
        run_ += character.size();
        partRun_ += character.size();
    }

    void Keep(std::string_view character, bool kept) {
        if (kept) out_.append(character);
    }

    const LineItems& items_;
    std::string& out_;
    bool marks_[256];  // the bytes that may change what is kept: separators and lead bytes
    char lead_ = 0;
    bool leadHeld_ = false;
    bool done_ = false;
    bool inItem_ = false;
    std::size_t itemsSeen_ = 0;
    std::size_t run_ = 0;  // bytes of the current item or run of separators so far
    bool inPart_ = false;
    std::size_t partsSeen_ = 0;
    std::size_t partRun_ = 0;  // bytes of the current part or run of inner separators so far
    bool partsDone_ = true;
};

// A walk through the lines of a block's text, a window at a time.
class BlockLineWalk {
public:
    using Visitor = void (*)(void* context, std::string_view line);

    BlockLineWalk(BlockWindow& window, const UserBlockPlace& place, std::size_t headBytes, const LineItems* items,
                  Visitor visitor, void* context)
        : window_(window), end_(place.bodyOffset + place.heldBytes), headBytes_(headBytes), items_(items),
          visitor_(visitor), context_(context) {}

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
        std::optional<ItemKeeper> keeper;
        if (items_ != nullptr) keeper.emplace(*items_, gathered_);
        // The line's bytes in order; a CR at the end of a view waits for the next view, which
        // says whether it begins a CR LF.
        bool crHeld = false;
        const auto append = [&](std::string_view part) {
            if (keeper) keeper->Feed(part);
            else gathered_.append(part.substr(0, headBytes_ - std::min(headBytes_, gathered_.size())));
        };
        const auto finish = [&] {
            if (keeper) keeper->Finish();
        };
        for (std::uint64_t pos = at; pos < end_;) {
            std::string_view bytes;
            if (!View(pos, true, bytes)) return false;
            if (crHeld && !bytes.empty() && bytes.front() == '\n') {  // the CR LF that ends the line
                finish();
                gatheredEnded_ = true;
                next = pos + 1;
                return true;
            }
            if (crHeld) append("\r");
            const std::size_t found = bytes.find(lineEnd);
            std::string_view part = bytes.substr(0, found);
            crHeld = found == std::string_view::npos && lineEnd == "\r\n" && !part.empty() && part.back() == '\r';
            if (crHeld) part.remove_suffix(1);
            append(part);
            if (found != std::string_view::npos) {
                finish();
                gatheredEnded_ = true;
                next = pos + found + lineEnd.size();
                return true;
            }
            pos += bytes.size();
        }
        if (crHeld) append("\r");
        finish();
        next = end_;
        return true;
    }

    void Hand(std::string_view line) { visitor_(context_, line.substr(0, headBytes_)); }

    BlockWindow& window_;
    std::uint64_t end_;  // of the held body, or of the text once its NUL is met
    std::uint64_t withoutNul_ = 0;  // the bytes before it have been looked at for the NUL
    std::size_t headBytes_;
    const LineItems* items_;  // what the reader looks at of a line, when it splits lines into items
    Visitor visitor_;
    void* context_;
    std::string gathered_;  // the line that did not lie in one window
    bool gatheredEnded_ = false;
};

}  // namespace

void SummaryLines::Walk(LineEnds ends, std::size_t headBytes, Visitor visitor, void* context,
                        const LineItems* items) const {
    if (window_ == nullptr) {
        const auto visit = [&](std::string_view line) { visitor(context, line); };
        if (ends == LineEnds::CrLfOnly) ForEachTerminatedLine(text_, visit);
        else ForEachLine(text_, visit);
        return;
    }
    BlockLineWalk walk(*window_, place_, headBytes, items, visitor, context);
    const std::optional<std::uint64_t> rest = walk.Lines(place_.bodyOffset, "\r\n", false);
    if (rest && ends == LineEnds::CrLfThenLf) walk.Lines(*rest, "\n", true);
}

}  // namespace pellan
