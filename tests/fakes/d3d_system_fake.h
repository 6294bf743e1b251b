// The system calls of the Direct3D start-up, scripted: the program's file name, which
// libraries load, what Direct3DCreate8 answers, and the Vulkan loader's
// vkGetInstanceProcAddr. Records what was loaded and freed.
#pragma once

#include <string>
#include <vector>

#include "fakes/fake_vulkan.h"
#include "platform/d3d/kor_d3d.h"

struct D3DSystemFake {
    std::string moduleName;         // what GetModuleFileNameA answers (game form)
    bool bD3d8Loads = true;         // any name ending in "d3d8.dll"
    bool bHasExport = true;         // it exports Direct3DCreate8
    IDirect3D8* pCreated = nullptr; // what Direct3DCreate8 answers
    bool bVulkanLoads = true;       // "vulkan-1.dll"
    KorFakeVulkan vulkan;           // its devices

    std::vector<std::string> loaded;  // names passed to LoadLibraryA, in order
    int nFreedVulkan = 0;
    UINT nSdk = 0;                    // the version Direct3DCreate8 was called with

    // Makes this fake the start-up's system (KorD3D_SetSystem).
    void Install();
    // How many loads named this library (its base name).
    int Loads(const std::string& base) const;
};
