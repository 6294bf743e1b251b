// Defaults of the entry points whose modules are being built elsewhere (see pending.h).
#include "app/pending/pending.h"

#include <cstring>

CSoundManager* g_pSoundManager = nullptr;

CSoundManager* CSoundManager_Construct(CSoundManager* m) {
    if (m) memset(m, 0, sizeof *m);
    return m;
}
HRESULT CSoundManager_Initialize(CSoundManager* m, HWND window, DWORD level, DWORD channels, DWORD rate,
                                 DWORD bits) {
    (void)m, (void)window, (void)level, (void)channels, (void)rate, (void)bits;
    return S_OK;
}
HRESULT CSoundManager_Get3DListenerInterface(CSoundManager* m) {
    (void)m;
    return CO_E_NOTINITIALIZED;
}
void CSoundManager_dtor(CSoundManager* m) { (void)m; }
const char* DXUtil_GetDXSDKMediaPath(void) { return ""; }

CD3DFont* CD3DFont_ctor(CD3DFont* font, const char* face, uint32_t points, uint32_t flags) {
    if (!font) return nullptr;
    memset(font, 0, sizeof *font);
    if (face) strncpy(font->szFace, face, sizeof font->szFace - 1);
    font->dwPoints = points;
    font->dwFlags = flags;
    return font;
}
HRESULT CD3DFont_InitDeviceObjects(CD3DFont* font, IDirect3DDevice8* device) {
    (void)font, (void)device;
    return E_FAIL;
}
void CD3DFont_dtor(CD3DFont* font) { (void)font; }
BOOL KorFont_Stale(void) { return 0; }
void KorFont_Rebuild(CD3DFont* font) { (void)font; }

void CMyD3DApplication_LoadMenus(CMyD3DApplication* app) { (void)app; }
void CMyD3DApplication_SaveMenus(CMyD3DApplication* app) { (void)app; }
void KorOptions_Install(CMenu** menus) { (void)menus; }
int KorOptions_TakeApply(void) { return 0; }
void Menu_CreateQuadVB(IDirect3DDevice8** ppDevice) { (void)ppDevice; }
void CMenu_ReloadTextures(CMenu* menu, IDirect3DDevice8** ppDevice) { (void)menu, (void)ppDevice; }
void Menu_ReleaseAllTextures(void) {}
void CMenu_Destroy(CMenu* menu) { (void)menu; }
void KorMissions_LoadFragments(void) {}

void Part_Construct(ParticleSystem* s, int kind, int count, uint32_t colour, float x, float y, float z) {
    if (!s) return;
    memset(s, 0, sizeof *s);
    s->nKind = kind;
    s->nCount = (uint16_t)(count < 200 ? count : 200);
    s->nCapacity = 200;
    s->dwColor = colour;
    s->vEmitter[0] = x, s->vEmitter[1] = y, s->vEmitter[2] = z;
    s->bAlive = 1;
}
void Part_Init(ParticleSystem* s) { (void)s; }
void Part_Free(ParticleSystem* s) { (void)s; }
void Part_Destroy(ParticleSystem* s) { (void)s; }
void Part_CreateVB(ParticleSystem* s, IDirect3DDevice8* device) { (void)s, (void)device; }
void Part_LoadTextures(ParticleSystem* s, IDirect3DDevice8* device, const char* name, int frames) {
    (void)s, (void)device, (void)name, (void)frames;
}
void App_FillEffectVertexBuffer(CMyD3DApplication* app) { (void)app; }

void TextList_Init(TextList* list) { TextList_TextList(list); }
TextList* TextList_TextList(TextList* list) {
    if (!list) return nullptr;
    memset(list, 0, sizeof *list);
    list->nScreenW = 800;
    list->nScreenH = 600;
    return list;
}
TextBox* TextBox_TextBox(TextBox* box) {
    if (!box) return nullptr;
    TextList_TextList(box);
    box->nScroll = 0;
    box->bHistory = 0;
    return box;
}
int LoadTextList(TextList* list, const char* file) {
    (void)list, (void)file;
    return 0;
}
void TextList_Clear(TextList* list) { (void)list; }
void TextList_Destroy(TextList* list) { (void)list; }
void TextList_Destroy2(TextList* list) { (void)list; }
void TextList_LoadTextures(TextList* list, IDirect3DDevice8* device) { (void)list, (void)device; }
TriggerQueue* TriggerQueue_TriggerQueue(TriggerQueue* queue) {
    if (queue) queue->pEvents = queue->pActions = nullptr;
    return queue;
}
void MissionList_Load(MissionList* list, const char* file) { (void)list, (void)file; }
void MissionList_Free(MissionList* list) { (void)list; }
void MissionList_SetScreenSize(MissionList* list, int width, int height) { (void)list, (void)width, (void)height; }
void MissionList_LoadTextures(MissionList* list, IDirect3DDevice8* device) { (void)list, (void)device; }
void DisasterList_Construct(DisasterList* list) {
    if (list) memset(list, 0, sizeof *list);
}
void DisasterList_Free(DisasterList* list) {
    DisasterList_StopAll(list);
    DisasterList_FreeTypes(list);
}

void TerrainObjects_ReloadTypeModels(TerrainObjects* store, HWND window) { (void)store, (void)window; }
void TerrainObjects_LoadAllParticleTextures(TerrainObjects* store) { (void)store; }
