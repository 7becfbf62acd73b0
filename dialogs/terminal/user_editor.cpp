/*
 * Finds the user's editor command and manages the temporary file it edits. EditFile::Create makes
 * a unique file under TMPDIR or /tmp and writes the text into it. RunEditor runs the command on
 * that file through /bin/sh and waits for it, and Read reads the file back. The destructor deletes
 * the file unless Keep was called.
 */
#include "dialogs/terminal/user_editor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace pellan::dialogs {

namespace {

bool IsExecutable(const char* path) { return ::access(path, X_OK) == 0; }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, so the loop cannot spin.
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

}  // namespace

std::string EditorCommand() {
    // VISUAL is tried before EDITOR, and an empty value counts as unset.
    for (const char* name : {"VISUAL", "EDITOR"})
        if (const char* value = std::getenv(name); value && *value) return value;
    for (const char* fallback : {"/usr/bin/editor", "/usr/bin/vi", "/bin/vi"})
        if (IsExecutable(fallback)) return fallback;
    return "vi";
}

std::optional<EditFile> EditFile::Create(std::string_view contents, std::string& error) {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/pellan-comment-XXXXXX.txt";
    // The 4 keeps the ".txt" suffix out of the six X's that mkstemps replaces.
    int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) {
        // The message names only the folder, cut at the last slash of the pattern.
        error = "cannot make a file for the editor in " + pattern.substr(0, pattern.rfind('/')) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // The file has its owner before anything can throw: moving the name allocates nothing.
    EditFile file(std::move(pattern));
    bool written = WriteAll(fd, contents);
    // The file is closed before the editor runs; on a failed write or close, nothing is returned
    // and the destructor of file removes what was made.
    if (::close(fd) != 0 || !written) {
        error = "cannot write the file for the editor: " + file.Path();
        return std::nullopt;
    }
    return file;
}

EditFile::~EditFile() {
    if (!path_.empty() && !kept_) ::unlink(path_.c_str());
}

bool EditFile::RunEditor(std::string& message) const {
    std::string command = EditorCommand();
    // As version-control tools do: the command may carry arguments of its own, the file comes last.
    std::string script = command + " \"$@\"";
    pid_t child = ::fork();
    if (child < 0) {
        message = "cannot start the editor: " + std::string(std::strerror(errno));
        return false;
    }
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", script.c_str(), command.c_str(), path_.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // Retried on EINTR, so a signal during a long edit does not lose the child.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            message = "lost track of the editor: " + std::string(std::strerror(errno));
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status))
        message = "the editor (" + command + ") exited with status " + std::to_string(WEXITSTATUS(status));
    else
        message = "the editor (" + command + ") was ended by signal " + std::to_string(WTERMSIG(status));
    return false;
}

std::optional<std::string> EditFile::Read() const {
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Closed however the read ends, also when the text's memory runs out.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::string contents;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // A read error yields nothing rather than a partial text.
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        contents.append(chunk, std::size_t(n));
    }
    return contents;
}

}  // namespace pellan::dialogs
