// The model fixtures and the stand-in texture loaders.
#include "creatures/model_files.h"

#include <cstdio>

#include "colony/services/app_services.h"
#include "platform/runtime/kor_path.h"

// Stands in for the application's texture and text services and writes the model files a test
// wants found. The constructor empties both logs, makes the folder and installs the loaders; the
// write methods fill that folder, and the loaders log what the code under test gets from it. The
// logs are global because the loaders are free functions with no pointer to the fixture.
std::vector<std::string> g_KorModelTextures;
std::vector<std::string> g_KorModelTexts;

namespace {

HRESULT Make(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT mips, bool keyed) {
    if (out) *out = nullptr;
    if (!device || !file || !out) return E_FAIL;
    // Opening the file only tests that it exists, so a missing one fails before anything is logged
    // or created.
    FILE* f = kor_fopen(file, "rb");
    if (!f) return E_FAIL;
    fclose(f);
    g_KorModelTextures.push_back(std::string(file) + (keyed ? " key" : ""));
    return device->CreateTexture(1, 1, mips, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, out);
}

HRESULT Plain(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, UINT mips) {
    return Make(device, file, out, mips, false);
}

HRESULT Keyed(IDirect3DDevice8* device, const char* file, IDirect3DTexture8** out, D3DCOLOR key, UINT mips) {
    // Only opaque black is logged as a key; a call with another key value leaves a plain entry.
    return Make(device, file, out, mips, key == 0xFF000000);
}

HRESULT Text(CD3DFont*, float, float, uint32_t, const char* text, uint32_t) {
    g_KorModelTexts.push_back(text ? text : "");
    return S_OK;
}

}  // namespace

XMesh KorModel_Box(float x, float y, float z) {
    XMesh m = XMesh_Cube(1.0f, false);
    for (XVec3& p : m.positions) p = {p.x * x, p.y * y, p.z * z};
    return m;
}

KorModelFiles::KorModelFiles(const KorTestDir& dir) : m_dir(dir) {
    g_KorModelTextures.clear();
    g_KorModelTexts.clear();
    dir.MakeDir("game/scene_graphics");
    KorAppServices s = {};
    s.CreateTexture = Plain;
    s.CreateTextureColorKey = Keyed;
    s.DrawText = Text;
    KorAppServices_Install(&s);
}

// The logs keep their entries until the next fixture is constructed.
KorModelFiles::~KorModelFiles() { KorAppServices_Reset(); }

void KorModelFiles::Mesh(const std::string& name, const XMesh& mesh) const {
    XTokens t;
    XFile_AddMesh(t, mesh);
    m_dir.WriteFile("game/scene_graphics/" + name, XFile_Bin(t));
}

void KorModelFiles::Box(const std::string& name, float x, float y, float z) const {
    Mesh(name, KorModel_Box(x, y, z));
}

void KorModelFiles::Texture(const std::string& name) const { m_dir.WriteFile("game/scene_graphics/" + name, "BM"); }
