// Preloaded into a program that presents through SDL's GL swap, it counts the pictures presented, so that two games
// are timed by the same measure.
//
// PRESENT_LOG names a file that, from the first present on, holds two 64-bit numbers: the wall-clock time of the first
// present in nanoseconds (CLOCK_REALTIME) and the number of presents so far. It is mapped, so a present costs no
// system call. PRESENT_RATE, when set, holds presents to that many a second, for comparing at a common rate.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

struct Presents {
    int64_t firstNs;
    int64_t count;
};

static int64_t Now(clockid_t clock) {
    struct timespec now;
    clock_gettime(clock, &now);
    return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

static volatile struct Presents* OpenLog(void) {
    const char* path = getenv("PRESENT_LOG");
    if (!path) return NULL;
    const int file = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return NULL;
    void* mapped = MAP_FAILED;
    if (ftruncate(file, sizeof(struct Presents)) == 0)
        mapped = mmap(NULL, sizeof(struct Presents), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    return mapped == MAP_FAILED ? NULL : mapped;
}

/// Sleeps until the next slot of a steady rate; a late present starts the slots again from itself.
static void HoldToRate(void) {
    static int64_t period, due;
    if (!period) {
        const char* rate = getenv("PRESENT_RATE");
        const double perSecond = rate ? atof(rate) : 0;
        period = perSecond > 0 ? (int64_t)(1e9 / perSecond) : -1;
    }
    if (period < 0) return;
    const int64_t now = Now(CLOCK_MONOTONIC);
    if (due > now) {
        const struct timespec until = {due / 1000000000, due % 1000000000};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) == EINTR) {
        }
        due += period;
    } else {
        due = now + period;
    }
}

void SDL_GL_SwapWindow(void* window) {
    static void (*swap)(void*);
    static volatile struct Presents* log;
    static int opened;
    if (!swap) swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    HoldToRate();
    swap(window);
    if (!opened) {
        opened = 1;
        log = OpenLog();
        if (log) log->firstNs = Now(CLOCK_REALTIME);
    }
    if (log) log->count++;
}
