// The application's globals that the other subsystems read. The frame clock and the
// log writer live in the platform layer; their headers come with this one.
#pragma once

#include "colony/services/app_state.h"
#include "platform/d3d8.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_log.h"
#include "platform/win32.h"

extern int g_tBucketTick;         // time of the last object update tick
extern D3DMATERIAL8 g_mtrlDefault;  // the material set with the sun; passes put it back
extern float g_fFogStart;         // fog start of the map's fog (8.5)
extern BOOL g_bKeepSounds;        // sounds stay loaded between uses (1)
extern BOOL g_bStartWindowed;     // the first device is made in a window (0)

// Releases a Direct3D or DirectX object when there is one and nulls the pointer.
template <class T>
void App_Release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// --- dx_util.cpp: the media lookup ---
#define KOR_MEDIA_PATH 520  // bytes of every path buffer the media lookup fills
// Finds a media file: the name itself when it opens for reading, else the SDK media
// folder's copy. 0 with that path in out (KOR_MEDIA_PATH bytes, cut to fit); E_FAIL
// with the plain name in out when neither exists; E_INVALIDARG for a null argument.
HRESULT DXUtil_FindMediaFile(char* out, const char* name);
// Copies in to out: the whole string for count -1, else at most count characters
// (terminated; out holds count + 1). Null arguments copy nothing. Returns in.
const char* DXUtil_ConvertAnsiStringToGeneric(char* out, const char* in, int count);

// --- game_subdir.cpp ---
// Makes "<game folder>\\sub" the current directory ("%s\\%s"); 0 when it cannot be.
int App_SetGameSubdir(const char* sub);
