// Registry reads on POSIX: no key exists.
#include "compat/win32/win32_registry.h"

// Opening a key nulls the caller's handle and reports it as not found, so querying and closing
// have no valid key to accept.
LSTATUS RegOpenKeyExA(HKEY, LPCSTR, DWORD, REGSAM, HKEY* phkResult) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return ERROR_FILE_NOT_FOUND;
}

LSTATUS RegQueryValueExA(HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD) {
    return ERROR_INVALID_HANDLE;
}

LSTATUS RegCloseKey(HKEY) { return ERROR_INVALID_HANDLE; }
