// Preloaded into a saving process (LD_PRELOAD), makes every write into a claim file itself (a
// path ending in ".qx3") wait first, as on a slow disk or network share: a wait drawn between
// QX3_SLOW_WRITE_MIN_MS and QX3_SLOW_WRITE_MAX_MS milliseconds (default 1000 to 3000).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dlfcn.h>
#include <unistd.h>

namespace {

long Setting(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atol(text) : fallback;
}

bool IsClaim(int fd) {
    char link[64];
    char path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 4)
        return false;
    path[n] = '\0';
    return std::strcmp(path + n - 4, ".qx3") == 0;
}

using Write = ssize_t (*)(int, const void*, size_t);

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    static const Write real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    if (IsClaim(fd)) {
        const long least = Setting("QX3_SLOW_WRITE_MIN_MS", 1000);
        const long most = Setting("QX3_SLOW_WRITE_MAX_MS", 3000);
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const long wait = least + (most > least ? (now.tv_nsec / 1000 + ::getpid()) % (most - least) : 0);
        const timespec pause{wait / 1000, (wait % 1000) * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
    return real(fd, data, size);
}
