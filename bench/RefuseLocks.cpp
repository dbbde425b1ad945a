// Preloaded into a process (LD_PRELOAD), stands in for a volume that refuses some kinds of lock,
// as some network and FUSE volumes answer (EINVAL): while the process's QX3_REFUSE_LOCKS is "ofd",
// open file description locks; while it is "all", POSIX locks and flock too. Read at each call,
// so a process of the benchmark's sets it for itself and the others keep their locks.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>

namespace {

bool Refuses(int command) {
    const char* refused = std::getenv("QX3_REFUSE_LOCKS");
    if (refused == nullptr || *refused == '\0')
        return false;
    if (command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_OFD_GETLK)
        return true;
    return std::strcmp(refused, "all") == 0 &&
           (command == F_SETLK || command == F_SETLKW || command == F_GETLK || command == -1);
}

using Fcntl = int (*)(int, int, ...);

// The third argument is taken as a pointer, as the C library itself takes it: every command's
// argument, a number or a pointer, travels in one register.
int Forward(Fcntl real, int fd, int command, va_list args) {
    void* argument = va_arg(args, void*);
    if (Refuses(command)) {
        errno = EINVAL;
        return -1;
    }
    return real(fd, command, argument);
}

} // namespace

extern "C" int fcntl(int fd, int command, ...) {
    static const Fcntl real = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, "fcntl"));
    va_list args;
    va_start(args, command);
    const int result = Forward(real, fd, command, args);
    va_end(args);
    return result;
}

extern "C" int fcntl64(int fd, int command, ...) {
    static const Fcntl real = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, "fcntl64"));
    va_list args;
    va_start(args, command);
    const int result = Forward(real, fd, command, args);
    va_end(args);
    return result;
}

extern "C" int flock(int fd, int operation) {
    using Flock = int (*)(int, int);
    static const Flock real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    if (Refuses(-1)) {
        errno = EINVAL;
        return -1;
    }
    return real(fd, operation);
}
