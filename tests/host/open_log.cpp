// Preloaded into tvphost by opens_per_file.sh: appends the path of every file the process
// (tvphost and the plug-ins it loads) opens to the file named by PELLAN_OPEN_LOG, one per line.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <cstdlib>

namespace {

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);

OpenFn RealOpen() {
    static OpenFn real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
    return real;
}

void Log(const char* path) {
    const char* log = std::getenv("PELLAN_OPEN_LOG");
    if (log == nullptr || path == nullptr) return;
    int fd = RealOpen()(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // One write per line, so that lines never mix.
    char line[4096];
    std::size_t length = strnlen(path, sizeof line - 1);
    std::memcpy(line, path, length);
    line[length] = '\n';
    (void)!::write(fd, line, length + 1);
    ::close(fd);
}

mode_t ModeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    Log(path);
    return RealOpen()(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    Log(path);
    return RealOpen()(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    static OpenAtFn real = reinterpret_cast<OpenAtFn>(dlsym(RTLD_NEXT, "openat"));
    va_list arguments;
    va_start(arguments, flags);
    mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    Log(path);
    return real(folder, path, flags, mode);
}

}  // extern "C"
