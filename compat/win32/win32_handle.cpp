// What a HANDLE stands for: file descriptors as odd values, other objects as pointers.
#include "compat/win32/win32_local.h"

HANDLE Win32Handle_FromFd(int fd) {
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    return reinterpret_cast<HANDLE>((static_cast<intptr_t>(fd) << 1) | 1);
}

int Win32Handle_Fd(HANDLE h) {
    intptr_t v = reinterpret_cast<intptr_t>(h);
    if (h == INVALID_HANDLE_VALUE || v <= 0 || (v & 1) == 0)
        return -1;
    intptr_t fd = v >> 1;
    return fd > INT32_MAX ? -1 : static_cast<int>(fd);
}

HANDLE Win32Handle_FromObject(Win32Object* object) { return object; }

Win32Object* Win32Handle_Object(HANDLE h) {
    intptr_t v = reinterpret_cast<intptr_t>(h);
    // -1 and -2 are also the pseudo handles of the current process and thread.
    if (!h || v == -1 || v == -2 || (v & 1) != 0)
        return nullptr;
    return static_cast<Win32Object*>(h);
}
