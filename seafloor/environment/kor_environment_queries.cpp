// The queries the renderer, the frame update, the terrain and the ground layers ask
// of the running game's overrides; each leaves the caller's own value alone wherever
// its override is not set.
#include "platform/runtime/kor_settings.h"
#include "seafloor/environment/kor_environment_local.h"
#include "seafloor/map/map_tile.h"

namespace {

bool Has(int k) { return (g_EnvCurrent.nMask >> k) & 1u; }

// Multiplies each colour channel by f times the colour's byte / 255, alpha kept.
void Tint(D3DCOLORVALUE* v, uint32_t c, float f) {
    v->r *= f * (float)((c >> 16) & 0xFFu) / 255.0f;
    v->g *= f * (float)((c >> 8) & 0xFFu) / 255.0f;
    v->b *= f * (float)(c & 0xFFu) / 255.0f;
}

// The water colour brightened until its largest channel is full; white for black.
uint32_t WaterLight(void) {
    uint32_t r = (g_dwFogColor >> 16) & 0xFFu, g = (g_dwFogColor >> 8) & 0xFFu, b = g_dwFogColor & 0xFFu;
    uint32_t top = r > g ? (r > b ? r : b) : (g > b ? g : b);
    if (top == 0) return 0xFFFFFFFFu;
    return 0xFF000000u | (r * 255 / top) << 16 | (g * 255 / top) << 8 | (b * 255 / top);
}

}  // namespace

int KorEnv_Fog(float* pStart, float* pEnd) {
    if (!pStart || !pEnd || !(Has(KOR_ENV_FOG_START) || Has(KOR_ENV_VISIBILITY))) return 0;
    float e = *pEnd;
    if (Has(KOR_ENV_VISIBILITY)) {
        e = e * (float)g_EnvCurrent.nVisibility / 100.0f;
        if (e > g_fEffectsViewDistance - 1.0f) e = g_fEffectsViewDistance - 1.0f;
        if (e < 6.0f) e = 6.0f;
    }
    float limit = e - 5.0f;
    float s = Has(KOR_ENV_FOG_START) ? (float)g_EnvCurrent.nFogStart : *pStart;
    if (s > limit) s = limit;
    if (s < 0.0f) s = 0.0f;
    *pStart = s;
    *pEnd = e;
    return 1;
}

void KorEnv_TimeOfDay(float* pAngle) {
    int t = g_EnvCurrent.nTimeOfDay;
    if (pAngle && Has(KOR_ENV_TIME_OF_DAY) && t >= 0 && t < 6) *pAngle = g_afEnvTimeAngle[t];
}

float KorEnv_DaySpeed(void) {
    return Has(KOR_ENV_DAY_SPEED) ? (float)g_EnvCurrent.nDaySpeed / 100.0f : 1.0f;
}

void KorEnv_SunColours(D3DCOLORVALUE* pDiffuse, D3DCOLORVALUE* pAmbient) {
    if (pDiffuse && Has(KOR_ENV_SUN_COLOUR)) Tint(pDiffuse, g_EnvCurrent.dwSun, 1.0f);
    if (!pAmbient || !(Has(KOR_ENV_AMBIENT_COLOUR) || Has(KOR_ENV_AMBIENT_LEVEL))) return;
    float f = Has(KOR_ENV_AMBIENT_LEVEL) ? (float)g_EnvCurrent.nAmbientLevel / 100.0f : 1.0f;
    uint32_t c = 0xFFFFFFFFu;
    if (Has(KOR_ENV_AMBIENT_COLOUR)) c = g_EnvCurrent.dwAmbient ? g_EnvCurrent.dwAmbient : WaterLight();
    Tint(pAmbient, c, f);
}

float KorEnv_CausticScale(void) {
    // 5.000000074505806 is the single-precision 0.05 times 100, worked in double.
    int size = g_EnvCurrent.nCausticSize;
    return Has(KOR_ENV_CAUSTIC_SIZE) && size > 0 ? (float)(5.000000074505806 / size) : 0.05f;
}

int KorEnv_CausticFrameMs(void) {
    int speed = g_EnvCurrent.nCausticSpeed;
    return Has(KOR_ENV_CAUSTIC_SPEED) && speed > 0 ? 5000 / speed : 50;
}
