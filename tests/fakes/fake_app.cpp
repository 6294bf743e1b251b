// The recording application object.
#include "fakes/fake_app.h"

namespace {

// Stands in for the application's virtual table: each slot function logs its call in the current
// KorFakeApp and answers with a fixed result or one set there. The constructor fills m_table,
// points the application object at it and makes itself current, so a later KorFakeApp takes over
// the log from an earlier one. Slots go by s_current, not by the application passed in.
KorFakeApp* s_current = nullptr;

HRESULT Note(const char* name, HRESULT result) {
    // The null check helps only slots with fixed results; the others read s_current themselves and
    // need a live KorFakeApp.
    if (s_current) s_current->calls.push_back(name);
    return result;
}

HRESULT AdjustWindowForChange(CMyD3DApplication*) { return Note("AdjustWindowForChange", S_OK); }
HRESULT ConfirmDevice(CMyD3DApplication* app, D3DCAPS8* caps, DWORD behavior, D3DFORMAT format) {
    s_current->calls.push_back("ConfirmDevice " + std::to_string(behavior));
    return s_current->confirm ? s_current->confirm(app, caps, behavior, format) : S_OK;
}
HRESULT InitDeviceObjects(CMyD3DApplication*) { return Note("InitDeviceObjects", s_current->hrInit); }
HRESULT RestoreDeviceObjects(CMyD3DApplication*) { return Note("RestoreDeviceObjects", s_current->hrRestore); }
HRESULT InvalidateDeviceObjects(CMyD3DApplication*) {
    return Note("InvalidateDeviceObjects", s_current->hrInvalidate);
}
HRESULT DeleteDeviceObjects(CMyD3DApplication*) { return Note("DeleteDeviceObjects", S_OK); }
HRESULT FrameMove(CMyD3DApplication* app) {
    // The hook runs before the log entry, so slot calls it causes appear ahead of this
    // "FrameMove".
    if (s_current->onFrameMove) s_current->onFrameMove(app);
    return Note("FrameMove", s_current->hrFrameMove);
}
HRESULT Render(CMyD3DApplication*) { return Note("Render", s_current->hrRender); }
HRESULT FinalCleanup(CMyD3DApplication*) { return Note("FinalCleanup", S_OK); }
HRESULT Unused(CMyD3DApplication*) { return Note("unexpected slot", E_NOTIMPL); }

}  // namespace

KorFakeApp::KorFakeApp() : m_app(new CMyD3DApplication()), m_table() {
    m_table.AdjustWindowForChange = AdjustWindowForChange;
    m_table.ConfirmDevice = ConfirmDevice;
    m_table.OneTimeSceneInit = Unused;
    m_table.InitDeviceObjects = InitDeviceObjects;
    m_table.RestoreDeviceObjects = RestoreDeviceObjects;
    m_table.FrameMove = FrameMove;
    m_table.Render = Render;
    m_table.InvalidateDeviceObjects = InvalidateDeviceObjects;
    m_table.DeleteDeviceObjects = DeleteDeviceObjects;
    m_table.FinalCleanup = FinalCleanup;
    CMyD3DApplication& a = *m_app;
    a.pVtbl = &m_table;
    a.bActive = a.bReady = 1;
    a.bFrameMoving = 1;
    a.nScreenBpp = 16;
    a.pszWindowTitle = "Game";
    a.bUseDepthBuffer = 1;
    a.dwMinDepthBits = 16;
    a.dwCreationWidth = 800;
    a.dwCreationHeight = 600;
    s_current = this;
}

KorFakeApp::~KorFakeApp() {
    // A newer fake may already be current; destroying an older one must not unhook it.
    if (s_current == this) s_current = nullptr;
}

int KorFakeApp::Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls) {
        // "ConfirmDevice 1" therefore also counts "ConfirmDevice 128".
        if (c.compare(0, prefix.size(), prefix) == 0) ++n;
    }
    return n;
}
