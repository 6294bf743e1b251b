// Direct3D 8 start-up: choosing DXVK or the system's d3d8.dll, DXVK's configuration
// through the environment, the Vulkan check, and the message for each failure.
#include "platform/d3d/kor_d3d.h"

#include <cstdio>
#include <cstring>

#include "platform/d3d/kor_strbuf.h"
#include "platform/d3d/kor_vk_check.h"
#include "platform/runtime/kor_log.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "platform/window/sdlw_window.h"

namespace {

int s_dxvk = 0;  // 1: d3d8.dll and d3d9.dll lie in the program's folder

DWORD SysModuleFileName(char* buf, DWORD size) { return GetModuleFileNameA(nullptr, buf, size); }
HMODULE SysLoadLibrary(const char* name) { return LoadLibraryA(name); }
FARPROC SysGetProcAddress(HMODULE module, const char* name) { return GetProcAddress(module, name); }
BOOL SysFreeLibrary(HMODULE module) { return FreeLibrary(module); }

const KorD3DSystem s_system = {SysModuleFileName, SysLoadLibrary, SysGetProcAddress, SysFreeLibrary};
const KorD3DSystem* s_sys = &s_system;

typedef IDirect3D8*(WINAPI* Direct3DCreate8Fn)(UINT sdkVersion);

constexpr size_t kModuleName = 260;
constexpr size_t kEnvValue = 260;     // values of 260 characters or more are ignored
constexpr size_t kConfigSize = 401;   // DXVK_CONFIG as built, at most 400 characters
constexpr size_t kConfigMax = 258;    // longest DXVK_CONFIG that is set
constexpr size_t kHudMax = 59;        // longest overlay setting taken
constexpr size_t kVkMessageSize = 901;
constexpr size_t kMessageSize = 2048;
constexpr int kVkRoom = 8;

const char kSwitchTo32[] =
    "Install the current driver for your graphics card from AMD, Nvidia or Intel, then start the game "
    "again. If there is %s for this card, run the game's setup again and choose the 32-bit version: it "
    "uses Windows' own Direct3D 8 and needs no Vulkan.";

template <class Fn>
Fn ProcAs(FARPROC proc) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)(void)>(proc));
}

void Fail(const char* text, const char* title) {
    App_Log(text, 1);
    sdlw_MessageBoxA(nullptr, text, title ? title : "", MB_ICONERROR);
}

bool Exists(const char* path) { return path[0] && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// folder + "\" + name, or empty when it does not fit.
void Join(char* buf, size_t size, const char* folder, const char* name) {
    int n = snprintf(buf, size, "%s\\%s", folder, name);
    if (n < 0 || (size_t)n >= size) buf[0] = '\0';
}

// The value of an environment variable shorter than the buffer; false when it is not
// set or too long.
bool EnvValue(const char* name, char* buf, size_t size) {
    DWORD n = GetEnvironmentVariableA(name, buf, (DWORD)size);
    if (n == 0 || n >= size) {
        buf[0] = '\0';
        return false;
    }
    return true;
}

// The folder the program was started from: its file name cut at the last backslash,
// "." without one, the game folder when that folder does not exist.
void ProgramFolder(char* dir, size_t size) {
    char module[kModuleName] = "";
    DWORD n = s_sys->pfnModuleFileName(module, (DWORD)sizeof module);
    module[n < sizeof module ? n : sizeof module - 1] = '\0';
    char* slash = strrchr(module, '\\');
    if (slash) {
        *slash = '\0';
    } else {
        snprintf(module, sizeof module, ".");
    }
    if (IsFolder(module)) {
        KorStr_CopyField(dir, size, module, sizeof module);
    } else {
        KorStr_CopyField(dir, size, KorPath_GameDir(), KOR_PATH_SIZE);
    }
}

// DXVK's options through DXVK_CONFIG (the player's own value after the program's)
// and its log folder through DXVK_LOG_PATH.
void ConfigureDxvk() {
    char config[kConfigSize] = "";
    if (!KorSet_Int("debug.pipeline_libraries")) {
        KorStr_Append(config, sizeof config, "dxvk.enableGraphicsPipelineLibrary = False;");
    }
    const char* hud = KorSet_Str("debug.dxvk_hud");
    if (hud[0] && strlen(hud) <= kHudMax && !strchr(hud, ';')) {
        KorStr_Append(config, sizeof config, "dxvk.hud = %s;", hud);
    }
    KorStr_Append(config, sizeof config, "dxvk.allowFse = True;");

    char value[kEnvValue];
    if (GetEnvironmentVariableA("DXVK_LOG_PATH", value, (DWORD)sizeof value) == 0) {
        char logs[KOR_PATH_SIZE];
        KorPath_User(logs, sizeof logs, "logs", nullptr);
        if (logs[0]) SetEnvironmentVariableA("DXVK_LOG_PATH", logs);
    }
    if (EnvValue("DXVK_CONFIG", value, sizeof value)) KorStr_Append(config, sizeof config, "%s", value);
    size_t length = strlen(config);
    if (length >= 1 && length <= kConfigMax) SetEnvironmentVariableA("DXVK_CONFIG", config);
    App_Log("Direct3D 8: DXVK (d3d8.dll and d3d9.dll in the game folder)", 1);
}

// The Vulkan check before DXVK: false when it found no device able to run DXVK (the
// message has been shown); true when one was found or the check could not be made.
bool VulkanAllowsDxvk(const char* title) {
    char flag[8];
    if (EnvValue("KOR_VK_CHECK", flag, sizeof flag) && strcmp(flag, "0") == 0) return true;
    HMODULE loader = s_sys->pfnLoadLibrary("vulkan-1.dll");
    if (!loader) return true;
    auto getProc = ProcAs<PFN_vkGetInstanceProcAddr>(s_sys->pfnGetProcAddress(loader, "vkGetInstanceProcAddr"));
    KorVulkanDevice devices[kVkRoom] = {};
    int n = KorVk_Probe(getProc, devices, kVkRoom);
    if (n == -1) {
        App_Log("Vulkan check: not known, left to DXVK", 1);
        s_sys->pfnFreeLibrary(loader);
        return true;
    }
    for (int i = 0; i < n; ++i) {
        char line[400] = "";
        char device[320];
        KorVk_DeviceLine(device, sizeof device, &devices[i]);
        KorStr_Append(line, sizeof line, "Vulkan device %d: %s", i + 1, device);
        App_Log(line, 1);
    }
    s_sys->pfnFreeLibrary(loader);
    if (n > 0 && KorVk_FirstUsable(devices, n) >= 0) return true;
    char message[kVkMessageSize];
    KorVk_Message(message, sizeof message, devices, n > 0 ? n : 0);
    Fail(message, title);
    return false;
}

// Loads and frees the Vulkan loader: whether this PC has one.
bool HasVulkanLoader() {
    HMODULE loader = s_sys->pfnLoadLibrary("vulkan-1.dll");
    if (!loader) return false;
    s_sys->pfnFreeLibrary(loader);
    return true;
}

}  // namespace

IDirect3D8* KorD3D_Create8(UINT sdkVersion, const char* title) {
    char folder[KOR_PATH_SIZE];
    ProgramFolder(folder, sizeof folder);
    char d3d8[KOR_PATH_SIZE], d3d9[KOR_PATH_SIZE];
    Join(d3d8, sizeof d3d8, folder, "d3d8.dll");
    Join(d3d9, sizeof d3d9, folder, "d3d9.dll");
    bool hasD3d8 = Exists(d3d8), hasD3d9 = Exists(d3d9);
    s_dxvk = hasD3d8 && hasD3d9;

    if (!s_dxvk) {
        App_Log("Direct3D 8: the system's d3d8.dll", 1);
    } else {
        ConfigureDxvk();
        if (!VulkanAllowsDxvk(title)) return nullptr;
    }

    HMODULE library = s_sys->pfnLoadLibrary(hasD3d8 ? d3d8 : "d3d8.dll");
    auto create = library ? ProcAs<Direct3DCreate8Fn>(s_sys->pfnGetProcAddress(library, "Direct3DCreate8")) : nullptr;
    if (create) {
        if (IDirect3D8* d3d = create(sdkVersion)) return d3d;
    }

    bool vulkan = HasVulkanLoader();
    char message[kMessageSize] = "";
    if (create) {
        if (s_dxvk && vulkan) {
            char logPath[KOR_PATH_SIZE];
            if (!EnvValue("DXVK_LOG_PATH", logPath, kEnvValue)) {
                KorStr_CopyField(logPath, sizeof logPath, folder, sizeof folder);
            }
            KorStr_Append(message, sizeof message,
                          "Korvellan could not start Vulkan.\n\nThe graphics driver may be too old for DXVK. ");
            KorStr_Append(message, sizeof message, kSwitchTo32, "no newer driver");
            KorStr_Append(message, sizeof message, "\n\nDetails are in the _d3d9.log file in %s", logPath);
        } else if (s_dxvk) {
            KorStr_Append(message, sizeof message, "Korvellan needs Vulkan, and this PC has no Vulkan driver "
                          "(vulkan-1.dll was not found).\n\n");
            KorStr_Append(message, sizeof message, kSwitchTo32, "none");
        } else {
            KorStr_Append(message, sizeof message,
                          "Korvellan could not start Direct3D 8.\n\nCheck that the graphics driver is installed.");
        }
    } else if (!hasD3d8) {
        KorStr_Append(message, sizeof message, "Korvellan could not find its graphics files.\n\nd3d8.dll and d3d9.dll "
                      "(DXVK) belong in the game folder, next to the game's exe:\n%s\n\nInstall the game again, or "
                      "copy the two files from the port's package into that folder.", folder);
    } else {
        KorStr_Append(message, sizeof message, "Korvellan could not load d3d8.dll from the game folder.\n\n%s\n\nCopy "
                      "d3d8.dll and d3d9.dll (DXVK) from the port's package into the game folder again. Both must be "
                      "the %s versions.",
                      hasD3d9 ? "The file may be damaged or of the wrong kind."
                              : "d3d9.dll, which it needs, is missing from that folder.",
                      sizeof(void*) == 8 ? "64-bit" : "32-bit");
    }
    Fail(message, title);
    return nullptr;
}

int KorD3D_IsDxvk(void) { return s_dxvk; }

void KorD3D_SetSystem(const KorD3DSystem* system) {
    s_sys = system ? system : &s_system;
    s_dxvk = 0;
}
