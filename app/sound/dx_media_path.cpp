// The media folder of an installed DirectX SDK, the last place the media lookup
// tries for a model or texture file.
#include "app/sound/sound_manager.h"

#include <cstring>

const char* DXUtil_GetDXSDKMediaPath(void) {
    static char s_path[260];
    static const char kMedia[] = "\\Media\\";
    s_path[0] = '\0';
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\DirectX", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return s_path;
    DWORD type = 0;
    DWORD size = sizeof(s_path);
    LSTATUS rc = RegQueryValueExA(key, "DX8SDK Samples Path", nullptr, &type, reinterpret_cast<BYTE*>(s_path), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ || size == 0) {
        s_path[0] = '\0';
        return s_path;
    }
    // The stored value need not end in a zero; a path that would not fit is not cut.
    size_t len = strnlen(s_path, size < sizeof(s_path) ? size : sizeof(s_path));
    if (len + sizeof(kMedia) > sizeof(s_path)) {
        s_path[0] = '\0';
        return s_path;
    }
    memcpy(s_path + len, kMedia, sizeof(kMedia));
    return s_path;
}
