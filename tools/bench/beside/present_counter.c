// Preloaded into a program that presents through SDL's GL swap, it counts the pictures presented, so that two games
// are timed by the same measure.
//
// PRESENT_LOG names a file that, from the first present on, holds three 64-bit numbers: the wall-clock time of the
// first present in nanoseconds (CLOCK_REALTIME), the number of presents so far, and a rate that anyone may write: while
// it is above 0, presents are held to that many a second, for comparing programs at a common rate once they are where
// they are to be measured. The file is mapped, so a present costs no system call.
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
    int64_t rate;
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

/// Sleeps until the next slot of a steady rate; a late present, or a new rate, starts the slots again from itself.
static void HoldToRate(int64_t rate) {
    static int64_t lastRate, due;
    const int64_t now = Now(CLOCK_MONOTONIC);
    if (rate <= 0) {
        lastRate = 0;
        return;
    }
    const int64_t period = 1000000000 / rate;
    if (rate == lastRate && due > now) {
        const struct timespec until = {due / 1000000000, due % 1000000000};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) == EINTR) {
        }
        due += period;
    } else {
        due = now + period;
    }
    lastRate = rate;
}

void SDL_GL_SwapWindow(void* window) {
    static void (*swap)(void*);
    static volatile struct Presents* log;
    static int opened;
    if (!swap) swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (log) HoldToRate(log->rate);
    swap(window);
    if (!opened) {
        opened = 1;
        log = OpenLog();
        if (log) log->firstNs = Now(CLOCK_REALTIME);
    }
    if (log) log->count++;
}
