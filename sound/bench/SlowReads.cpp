// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A slow file system for the sound benchmark, preloaded into it (the
// variables in its environment):
//
//   LD_PRELOAD=libvelitra_slow_reads.so VELITRA_SLOW_FILE=Hour.mp3
//   velitra_sound_bench --long FOLDER
//
// Every read of a file whose path contains VELITRA_SLOW_FILE waits
// VELITRA_SLOW_MS milliseconds (200 if unset) first, as a busy network
// folder or a failing disk would; every other file reads at full speed. It
// shows what a slow read on the audio thread costs the window thread.
//
// <unistd.h> is left out: its own declarations of read() could clash with
// the ones defined here.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <sys/types.h>

extern "C" ssize_t readlink(const char* path, char* into, size_t size);

namespace {

bool IsSlow(int descriptor) {
    const char* name = std::getenv("VELITRA_SLOW_FILE");
    if (name == nullptr || *name == '\0') {
        return false;
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char path[PATH_MAX];
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) {
        return false;
    }
    path[length] = '\0';
    return std::strstr(path, name) != nullptr;
}

void WaitIfSlow(int descriptor) {
    const int saved = errno;
    if (IsSlow(descriptor)) {
        const char* text = std::getenv("VELITRA_SLOW_MS");
        const long milliseconds = text != nullptr ? std::atol(text) : 200;
        timespec left{milliseconds / 1000, milliseconds % 1000 * 1000000};
        while (nanosleep(&left, &left) == -1 && errno == EINTR) {
        }
    }
    errno = saved;
}

template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t read(int descriptor, void* into, size_t count) {
    static const auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    WaitIfSlow(descriptor);
    return next(descriptor, into, count);
}

ssize_t __read_chk(int descriptor, void* into, size_t count, size_t room) {
    static const auto next = Next<ssize_t (*)(int, void*, size_t, size_t)>("__read_chk");
    WaitIfSlow(descriptor);
    return next(descriptor, into, count, room);
}

ssize_t pread(int descriptor, void* into, size_t count, off_t offset) {
    static const auto next = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    WaitIfSlow(descriptor);
    return next(descriptor, into, count, offset);
}

ssize_t pread64(int descriptor, void* into, size_t count, off64_t offset) {
    static const auto next = Next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    WaitIfSlow(descriptor);
    return next(descriptor, into, count, offset);
}
}
