// Allocation and exit handlers for the game code.
#include <cstdlib>

#include "platform/runtime/kor_runtime.h"

void* op_new(size_t size) { return malloc(size); }

void op_delete(void* p) { free(p); }

void* operator_new(size_t size) { return malloc(size); }

void operator_delete(void* p) { free(p); }

int zr_atexit(void (*handler)(void)) {
    if (!handler) return -1;
    return atexit(handler) == 0 ? 0 : -1;
}
