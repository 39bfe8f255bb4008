// Preloaded into a windowed run by bench/window_bench: notes the moment (CLOCK_MONOTONIC, which the
// launcher shares) every time the program shows a frame, whichever way it shows it (an SDL renderer,
// the window's framebuffer, GL), and writes them out at exit. It knows nothing of the game, so that
// any build of it, old or new, is measured the same way.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 1 << 20 };
static double g_shown[kMaxFrames];
static long g_count;

static void Note(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    if (g_count < kMaxFrames) g_shown[g_count++] = (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

#define FORWARD(ret, name, params, args)                           \
    ret name params {                                              \
        static ret(*next) params;                                  \
        if (!next) *(void**)(&next) = dlsym(RTLD_NEXT, #name);     \
        ret result = next args;                                    \
        Note();                                                    \
        return result;                                             \
    }

void SDL_RenderPresent(void* renderer) {
    static void (*next)(void*);
    if (!next) *(void**)(&next) = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    next(renderer);
    Note();
}
FORWARD(int, SDL_UpdateWindowSurface, (void* window), (window))
FORWARD(int, SDL_UpdateWindowSurfaceRects, (void* window, const void* rects, int count), (window, rects, count))

__attribute__((destructor)) static void WriteTimes(void) {
    const char* path = getenv("PRESENT_TIMES_FILE");
    if (!path) return;
    FILE* file = fopen(path, "w");
    if (!file) return;
    for (long i = 0; i < g_count; ++i)
        fprintf(file, "%.6f\n", g_shown[i]);
    fclose(file);
}
