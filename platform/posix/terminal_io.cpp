/*
 * Picks the descriptor that terminal dialogs read answers from, reads answers one byte at a time
 * up to LF, and writes prompts until every byte is out. After a read meets end of input or an
 * error, the object stays ended, and every later ReadLine returns false at once.
 */
#include "platform/posix/terminal_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pellan::platform {

std::optional<int> DialogInput() {
    if (const char* named = std::getenv(kDialogInputVariable)) {
        char* end = nullptr;
        long fd = std::strtol(named, &end, 10);
        // An empty or non-numeric value, a number out of range or a closed descriptor means no
        // dialog. It does not fall back to standard input.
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
        // Reading one byte at a time leaves whatever follows the LF in the descriptor for the next
        // answer.
        ssize_t n = ::read(input_, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {  // end of input, or a terminal that has gone (EIO)
            ended_ = true;
            // A last line without an LF still counts; the next call returns false.
            return !line.empty();
        }
        if (c == '\n') break;
        line += c;
    }
    // An answer ending in CR LF, such as "2\r\n", comes back as "2".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void TerminalIo::Write(std::string_view utf8) {
    while (!utf8.empty()) {
        ssize_t n = ::write(output_, utf8.data(), utf8.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nobody to read it: the answers decide all the same
        utf8.remove_prefix(std::size_t(n));
    }
}

}  // namespace pellan::platform
