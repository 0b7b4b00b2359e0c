/* Preloaded into the program by bench_startup: at the end of the first
 * SDL_GL_SwapWindow it writes the monotonic clock (nanoseconds, as text) to
 * the file descriptor named by SHADOWFOG_FIRST_SWAP_FD and ends the process,
 * so a start-up is timed from outside up to its first frame on screen. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window *window) {
    void (*real)(SDL_Window *) = (void (*)(SDL_Window *))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (real) real(window);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char *fd = getenv("SHADOWFOG_FIRST_SWAP_FD");
    if (!fd) return;
    char text[32];
    int length = snprintf(text, sizeof text, "%lld\n",
                          (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    if (write(atoi(fd), text, (size_t)length) != length) _exit(2);
    _exit(0);
}
