// Loaded into the game before everything else by the start-up benchmark: the first
// frame the game presents ends the process at once with a code of its own, so the
// process's whole life is its start-up.
#include <dlfcn.h>
#include <unistd.h>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window);

// The exit code that tells the benchmark the first frame was presented.
constexpr int kFirstFrameExit = 77;

void SDL_GL_SwapWindow(SDL_Window* window) {
    // SDL arrives with the Direct3D stand-in, loaded on its own, so its symbol is
    // looked up in that library rather than in the global scope.
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    auto swap = sdl ? reinterpret_cast<void (*)(SDL_Window*)>(dlsym(sdl, "SDL_GL_SwapWindow")) : nullptr;
    if (swap) swap(window);
    _exit(kFirstFrameExit);
}
