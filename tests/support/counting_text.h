#pragma once
// A text for the line splits (util/text_split.h) that adds up the bytes their searches look at,
// so that a test can see how often a split reads each byte without timing it.
#include <cstddef>
#include <string_view>

namespace pellan::testing {

class CountingText {
public:
    CountingText(std::string_view text, std::size_t& bytesLookedAt) : text_(text), bytes_(&bytesLookedAt) {}

    std::size_t find(std::string_view what, std::size_t from) const {
        std::size_t at = text_.find(what, from);
        *bytes_ += (at == std::string_view::npos ? text_.size() : at + what.size()) - from;
        return at;
    }
    std::size_t rfind(std::string_view what) const {
        std::size_t at = text_.rfind(what);
        *bytes_ += at == std::string_view::npos ? text_.size() : text_.size() - at;
        return at;
    }
    CountingText substr(std::size_t pos, std::size_t count = std::string_view::npos) const {
        return CountingText(text_.substr(pos, count), *bytes_);
    }
    std::string_view View() const { return text_; }

private:
    std::string_view text_;
    std::size_t* bytes_;
};

}  // namespace pellan::testing
