// The scripted system calls of the Direct3D start-up.
#include "fakes/d3d_system_fake.h"

#include <cstring>

namespace {

// Answers the start-up's system calls from the D3DSystemFake that Install last made current.
// Install stores the object in s_fake and hands over the s_system table; from then on the free
// functions read their answers from that object and write their records to it. The object must
// therefore outlive such calls. Load gives out a tag address as the handle, and Proc compares
// handles to decide which export to answer.
D3DSystemFake* s_fake = nullptr;
int s_d3d8Tag = 0, s_vulkanTag = 0;  // their addresses are the module handles

HMODULE D3d8Module() { return reinterpret_cast<HMODULE>(&s_d3d8Tag); }
HMODULE VulkanModule() { return reinterpret_cast<HMODULE>(&s_vulkanTag); }

std::string Base(const std::string& name) {
    size_t slash = name.find_last_of("\\/");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

IDirect3D8* WINAPI FakeCreate(UINT sdk) {
    s_fake->nSdk = sdk;
    return s_fake->pCreated;
}

// Copies at most size - 1 characters and ends them with a null: "game.exe" into 4 bytes gives
// "gam" and returns 3.
DWORD ModuleFileName(char* buf, DWORD size) {
    if (!size) return 0;
    size_t n = s_fake->moduleName.size() < size - 1 ? s_fake->moduleName.size() : size - 1;
    memcpy(buf, s_fake->moduleName.data(), n);
    buf[n] = '\0';
    return (DWORD)n;
}

HMODULE Load(const char* name) {
    // Noted before the outcome is known, so Loads also counts refused names.
    s_fake->loaded.push_back(name);
    std::string base = Base(name);
    if (base == "vulkan-1.dll") return s_fake->bVulkanLoads ? VulkanModule() : nullptr;
    if (base == "d3d8.dll") return s_fake->bD3d8Loads ? D3d8Module() : nullptr;
    return nullptr;
}

template <class Fn>
FARPROC AsProc(Fn fn) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)(void)>(fn));
}

FARPROC Proc(HMODULE module, const char* name) {
    if (module == D3d8Module() && s_fake->bHasExport && strcmp(name, "Direct3DCreate8") == 0) return AsProc(FakeCreate);
    if (module == VulkanModule() && strcmp(name, "vkGetInstanceProcAddr") == 0) {
        return AsProc(KorFakeVulkan_Install(&s_fake->vulkan));
    }
    return nullptr;
}

BOOL Free(HMODULE module) {
    if (module == VulkanModule()) ++s_fake->nFreedVulkan;
    return TRUE;
}

const KorD3DSystem s_system = {ModuleFileName, Load, Proc, Free};

}  // namespace

void D3DSystemFake::Install() {
    s_fake = this;
    KorD3D_SetSystem(&s_system);
}

int D3DSystemFake::Loads(const std::string& base) const {
    int n = 0;
    for (const std::string& name : loaded) {
        if (Base(name) == base) ++n;
    }
    return n;
}
