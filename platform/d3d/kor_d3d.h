// Where Direct3D 8 comes from: DXVK when its d3d8.dll and d3d9.dll lie beside the
// program (after its configuration is prepared and a Vulkan device able to run it
// is found), else the system's d3d8.dll.
#pragma once

#include "platform/d3d8.h"
#include "platform/win32.h"

// The system calls the start-up makes to find the program and load libraries; tests
// hand in their own. Every member must be set.
struct KorD3DSystem {
    DWORD (*pfnModuleFileName)(char* buf, DWORD size);  // GetModuleFileNameA(NULL, ...)
    HMODULE (*pfnLoadLibrary)(const char* name);
    FARPROC (*pfnGetProcAddress)(HMODULE module, const char* name);
    BOOL (*pfnFreeLibrary)(HMODULE module);
};

// --- kor_d3d_create.cpp ---
// Loads Direct3D 8 and creates its object with the SDK version. Null on failure,
// after the reason has been written to "launch.log" and shown in a message box with
// the title (MB_ICONERROR). Sets the environment DXVK reads when DXVK is used.
IDirect3D8* KorD3D_Create8(UINT sdkVersion, const char* title);
// 1 when the program's folder holds both d3d8.dll and d3d9.dll (the last
// KorD3D_Create8 found it so), else 0.
int KorD3D_IsDxvk(void);
// Test seam: the calls to use (null: the system's) and a fresh start (no DXVK).
void KorD3D_SetSystem(const KorD3DSystem* system);
