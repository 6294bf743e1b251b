// Linked into every program of a sanitizer build: shared libraries stay loaded until
// the process ends, so the leak report at exit can still name the system's graphics
// drivers (which keep what they allocate) and lsan.supp can leave them out. Without
// it, a driver unloaded by its loader leaves only unnamed frames behind.
extern "C" int dlclose(void*) {
    return 0;
}
