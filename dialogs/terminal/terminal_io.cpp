#include "dialogs/terminal/terminal_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "util/terminal_text.h"

namespace pellan::dialogs {

std::optional<int> DialogInput() {
    if (const char* named = std::getenv(kDialogInputVariable)) {
        char* end = nullptr;
        long fd = std::strtol(named, &end, 10);
        if (*named == '\0' || *end != '\0' || fd < 0 || fd > 1 << 20 || ::fcntl(int(fd), F_GETFD) < 0) return std::nullopt;
        return int(fd);
    }
    if (::isatty(STDIN_FILENO)) return STDIN_FILENO;
    return std::nullopt;
}

bool TerminalIo::ReadLine(std::string& line) {
    line.clear();
    if (ended_) return false;
    for (;;) {
        char c;
        ssize_t n = ::read(input_, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {  // end of input, or a terminal that has gone (EIO)
            ended_ = true;
            return !line.empty();
        }
        if (c == '\n') break;
        line += c;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void TerminalIo::Write(std::string_view utf8) {
    // A text of the replay (a player name) is shown without the control characters it may hold.
    bool gone = false;  // nobody to read it: the answers decide all the same
    ForEachPieceShownOnTerminal(utf8, [this, &gone](std::string_view piece) {
        while (!piece.empty() && !gone) {
            ssize_t n = ::write(output_, piece.data(), piece.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) gone = true;
            else piece.remove_prefix(std::size_t(n));
        }
    });
}

}  // namespace pellan::dialogs
