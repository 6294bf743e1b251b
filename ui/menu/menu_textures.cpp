// The menu picture cache (entries found by file name, items refer to them by index),
// the loading and releasing of the menus' pictures, and the shared quad buffer.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colony/services/app_services.h"
#include "colony/text/text_data.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_path.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_local.h"
#include "ui/options/kor_options.h"

namespace {

const D3DCOLOR kColourKey = 0xFF000000;  // black is transparent

char s_missing[KOR_MENU_MISSING_NAMES][128];  // bitmaps whose file does not open
int s_nMissing = 0;

// Null for any failure, including no device. Callers keep the cache entry all the same, with no
// texture in it.
IDirect3DTexture8* Load(IDirect3DDevice8** ppDevice, const char* name) {
    IDirect3DTexture8* tex = nullptr;
    if (!ppDevice || !*ppDevice || !name) return nullptr;
    if (FAILED(KorApp_CreateTextureColorKey(*ppDevice, name, &tex, kColourKey, 1))) return nullptr;
    return tex;
}

bool IsMissing(const char* name) {
    for (int i = 0; i < s_nMissing; ++i) {
        if (KorText_SameNoCase(s_missing[i], name)) return true;
    }
    return false;
}

void SetName(MenuTexture* entry, const char* name) {
    snprintf(entry->szName, sizeof entry->szName, "%s", name);
}

// Drops the picture but keeps the entry and its name, so the indexes of other entries stay right
// and a later request finds this one by name. An index of -1 is ignored, and the cleared pointer
// makes a second release through a shared index harmless.
void ReleaseEntry(int index) {
    if (index < 0 || index >= g_nMenuTextures) return;
    MenuTexture& e = g_pMenuTextures[index];
    if (e.pTexture) {
        e.pTexture->Release();
        e.pTexture = nullptr;
    }
}

// Items still hold their old indexes after this. While the cache is empty MenuTex_Entry answers
// null for them, and CMenu_ReloadTextures looks the names up again.
void ReleaseCache(bool forgetNames) {
    for (int i = 0; i < g_nMenuTextures; ++i) {
        ReleaseEntry(i);
        if (forgetNames) g_pMenuTextures[i].szName[0] = '\0';
    }
    free(g_pMenuTextures);
    g_pMenuTextures = nullptr;
    g_nMenuTextures = 0;
}

void MenuGraphicsFolder(char* folder, size_t size) { KorPath_Game(folder, size, "menu_graphics", nullptr); }

}  // namespace

MenuTexture* MenuTex_Entry(int index) {
    // Covers the -1 of an item whose pictures were released.
    if (index < 0 || index >= g_nMenuTextures || !g_pMenuTextures) return nullptr;
    return &g_pMenuTextures[index];
}

IDirect3DTexture8* MenuTex_Texture(int index) {
    MenuTexture* e = MenuTex_Entry(index);
    return e ? e->pTexture : nullptr;
}

// A result of 1 means that *index is set, not that the picture loaded; 0 comes only from a null
// argument or lack of memory. The folder is set again after loading because the loader may leave
// another one current, and the next relative name would then be looked for in the wrong place.
int MenuTex_FindOrAdd(IDirect3DDevice8** ppDevice, const char* file, int* index, const char* folder) {
    if (!file || !index) return 0;
    if (g_nMenuTextures == 0 || !g_pMenuTextures) {
        MenuTexture* one = (MenuTexture*)calloc(1, sizeof(MenuTexture));
        // The new entry is obtained before the old array is freed, so a failure leaves the cache
        // as it was.
        if (!one) return 0;
        free(g_pMenuTextures);
        g_pMenuTextures = one;
        g_nMenuTextures = 1;
        SetName(one, file);
        one->pTexture = Load(ppDevice, file);
        *index = 0;
        KorDir_Set(folder);
        return 1;
    }
    // Entries keep at most 127 characters of a name: a longer name is found by those,
    // or every request of it would add another entry.
    char stored[sizeof g_pMenuTextures[0].szName];
    snprintf(stored, sizeof stored, "%s", file);
    for (int i = 0; i < g_nMenuTextures; ++i) {
        MenuTexture* e = &g_pMenuTextures[i];
        if (!KorText_SameNoCase(e->szName, stored)) continue;
        *index = i;
        // A loaded picture or a name known to be absent is answered without going to the disk.
        if (e->pTexture || IsMissing(file)) return 1;
        e->pTexture = Load(ppDevice, e->szName);
        KorDir_Set(folder);
        // The stored name may have been cut at 127 characters, so the full name gets a try of its
        // own.
        if (!e->pTexture) {
            e->pTexture = Load(ppDevice, file);
            KorDir_Set(folder);
        }
        // Only names under 128 characters are noted, since a cut copy would never match in
        // IsMissing. Once the list is full, further absent files are simply tried again at each
        // request.
        if (!e->pTexture && s_nMissing < KOR_MENU_MISSING_NAMES && strlen(file) < 128 && !IsMissing(file)) {
            // A file that opens but does not load is no picture; only an absent file
            // is never asked for again.
            FILE* f = kor_fopen(file, "rb");
            if (f) {
                fclose(f);
            } else {
                snprintf(s_missing[s_nMissing++], sizeof s_missing[0], "%s", file);
            }
        }
        return 1;
    }
    // The array moves whenever it grows, so a MenuTexture pointer must not be kept across a call
    // of this function; indexes stay good. With 5 entries the new one gets index 5 and the count
    // becomes 6.
    MenuTexture* grown = (MenuTexture*)calloc((size_t)g_nMenuTextures + 1, sizeof(MenuTexture));
    if (!grown) return 0;
    memcpy(grown, g_pMenuTextures, (size_t)g_nMenuTextures * sizeof(MenuTexture));
    free(g_pMenuTextures);
    g_pMenuTextures = grown;
    MenuTexture* last = &g_pMenuTextures[g_nMenuTextures++];
    SetName(last, file);
    last->pTexture = Load(ppDevice, file);
    *index = g_nMenuTextures - 1;
    KorDir_Set(folder);
    return 1;
}

// Only the count goes back to 0, which is enough: the old names are no longer searched and are
// overwritten later. Absent files are then tried again.
void MenuTex_ResetMissing(void) { s_nMissing = 0; }

int MenuTex_MissingCount(void) { return s_nMissing; }

void CMenu_LoadMenuTexture(CMenu* menu, IDirect3DDevice8** ppDevice) {
    if (!menu) return;
    char folder[KOR_PATH_SIZE];
    MenuGraphicsFolder(folder, sizeof folder);
    KorDir_Set(folder);
    // The menu counts as loaded even if its picture was not found, so CMenu_LoadTextures does not
    // try it again at each call.
    if (MenuTex_FindOrAdd(ppDevice, menu->szTexture, &menu->nTexture, folder)) menu->bTexturesLoaded = 1;
    KorDir_Set(g_szGameDir);
}

void CButton_LoadTextures(CButton* button, IDirect3DDevice8** ppDevice) {
    if (!button) return;
    // The pictures may go by another name than the button. With none, the button's indexes are
    // left untouched.
    const char* base = KorOptions_ArtName(button->szName);
    if (!base) return;
    char folder[KOR_PATH_SIZE], file[300];
    MenuGraphicsFolder(folder, sizeof folder);
    KorDir_Set(folder);
    // Starts at 1 so that a button that is not clickable still gets its "_off" picture. A
    // clickable one named "abc" asks for "abc_on.bmp" and then "abc_off.bmp".
    int ok = 1;
    if (button->bClickable) {
        snprintf(file, sizeof file, "%s_on.bmp", base);
        ok = MenuTex_FindOrAdd(ppDevice, file, &button->nTexture, folder);
    }
    if (ok) {
        snprintf(file, sizeof file, "%s_off.bmp", base);
        MenuTex_FindOrAdd(ppDevice, file, &button->nOffTexture, folder);
    }
    KorDir_Set(g_szGameDir);
}

void CMenu_LoadTextures(CMenu* menu, IDirect3DDevice8** ppDevice) {
    if (!menu || menu->bTexturesLoaded) return;
    CMenu_LoadMenuTexture(menu, ppDevice);
    for (CMenuItem* b = menu->pButtons; b; b = b->pNext) {
        CButton_LoadTextures((CButton*)b, ppDevice);
        b->bTexturesLoaded = 1;
    }
}

void CMenu_ReloadTextures(CMenu* menu, IDirect3DDevice8** ppDevice) {
    // The opposite test to CMenu_LoadTextures: only menus loaded before are done, to refresh their
    // indexes and fill entries that have lost their texture.
    if (!menu || !menu->bTexturesLoaded) return;
    CMenu_LoadMenuTexture(menu, ppDevice);
    for (CMenuItem* b = menu->pButtons; b; b = b->pNext) CButton_LoadTextures((CButton*)b, ppDevice);
}

void CMenu_ReleaseTextures(CMenu* menu) {
    if (!menu) return;
    ReleaseEntry(menu->nTexture);
    // With -1 and the flag cleared, nothing is drawn from a stale index and CMenu_LoadTextures
    // will load the menu again.
    menu->nTexture = -1;
    menu->bTexturesLoaded = 0;
    for (CMenuItem* item = menu->pButtons; item; item = item->pNext) {
        CButton* b = (CButton*)item;
        ReleaseEntry(b->nTexture);
        ReleaseEntry(b->nOffTexture);
        b->nTexture = -1;
        b->nOffTexture = -1;
        b->bTexturesLoaded = 0;
    }
}

void Menu_ReleaseHiddenTextures(CMenu* head) {
    for (CMenu* m = head; m; m = (CMenu*)m->pNext) {
        if (m->szName[0] == '_') CMenu_ReleaseTextures(m);
    }
}

int Menu_CountLoadedTextures(void) {
    int n = 0;
    for (int i = 0; i < g_nMenuTextures; ++i) {
        if (g_pMenuTextures[i].pTexture) ++n;
    }
    return n;
}

void Menu_ReleaseAllTextures(void) { ReleaseCache(false); }

void Menu_InvalidateDeviceObjects(void) {
    ReleaseCache(true);
    if (g_pMenuVB) {
        g_pMenuVB->Release();
        g_pMenuVB = nullptr;
    }
}

// Replaces any earlier buffer. On failure g_pMenuVB stays null, so a null test tells whether there
// is a buffer to draw with.
HRESULT Menu_CreateQuadVB(IDirect3DDevice8** ppDevice) {
    if (g_pMenuVB) {
        g_pMenuVB->Release();
        g_pMenuVB = nullptr;
    }
    if (!ppDevice || !*ppDevice) return E_FAIL;
    const DWORD usage = (DWORD)KorDisplay_DynamicUsage() | D3DUSAGE_WRITEONLY | D3DUSAGE_SOFTWAREPROCESSING;
    HRESULT hr = (*ppDevice)->CreateVertexBuffer(4 * sizeof(MenuVertex), usage, KOR_MENU_FVF, D3DPOOL_SYSTEMMEM,
                                                 &g_pMenuVB);
    if (FAILED(hr)) {
        g_pMenuVB = nullptr;
        return hr;
    }
    MenuVertex quad[4];
    static const float kUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        // The texture corners go round the quad: (0,0), (1,0), (1,1), (0,1). Positions are all
        // zero here, and full white leaves the picture's colours unchanged when multiplied in.
        quad[i] = MenuVertex{0.0f, 0.0f, 0.0f, 0.5f, 0xFFFFFFFF, 0, kUV[i][0], kUV[i][1]};
    }
    quad_upload(quad);
    return 0;
}
