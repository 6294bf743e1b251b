// The sun: every 200 ms of a running game it moves on, turns the light and the
// default material to the time of day, and switches between day and night.
#include <cmath>

#include "app/frame/frame_move.h"
#include "app/input/kor_controls.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/missions/mission.h"
#include "platform/d3dx/d3dx_math.h"
#include "seafloor/environment/kor_environment.h"

namespace {

// Treats one shared angle as the time of day and derives the light's direction, its colours and
// the default material from it. Each step sets the direction first, then lets Day or Night choose
// the colours and advance the angle, so the direction follows one step later. The device gets the
// result last.
#define KOR_SUN_PERIOD_MS 200
const float kTwoPi = 6.2831855f;

void SetColour(D3DCOLORVALUE* c, float r, float g, float b, float a) {
    c->r = r;
    c->g = g;
    c->b = b;
    c->a = a;
}

void Day(CMyD3DApplication* app, float* angle) {
    g_bMainLight = 1;
    // Around noon the angle moves twice as fast, 0.0036 a step against 0.0018.
    const bool noon = *angle > 1.22f && *angle < 1.92f;
    *angle += KorEnv_DaySpeed() * (noon ? 0.0036f : 0.0018f);
    // Day spans 2.45, and 2.45 * 1.2822827 is pi, so the sine rises from 0 to 1 and back. The
    // angle has already advanced and may be just past 2.8, where the sine is negative; hence the
    // clamp before the root.
    const float wave = sinf((*angle - 0.35f) * 1.2822827f);
    const float s = sqrtf(wave > 0.0f ? wave : 0.0f);
    const float d = (0.9f - (1.0f - s)) * 1.4f;
    SetColour(&app->sunLight.Diffuse, d, d, d, d);
    SetColour(&app->sunLight.Ambient, 0.2f * s, 0.2f * s, 0.2f * s, s);
    SetColour(&g_mtrlDefault.Diffuse, s, s, s, s);
    const float a = 0.4f * s + 0.21f;
    SetColour(&g_mtrlDefault.Ambient, a, a, a, a);
}

void Night(CMyD3DApplication* app, float* angle) {
    g_bMainLight = 0;
    // Only the alpha survives from the last day step.
    SetColour(&app->sunLight.Diffuse, 0.05f, 0.05f, 0.05f, app->sunLight.Diffuse.a);
    SetColour(&app->sunLight.Ambient, 0.3f, 0.3f, 0.3f, 0.3f);
    *angle += KorEnv_DaySpeed() * 0.032f;
    SetColour(&g_mtrlDefault.Diffuse, 0.3f, 0.3f, 0.3f, 0.3f);
    SetColour(&g_mtrlDefault.Ambient, 0.35f, 0.35f, 0.35f, 0.35f);
}

}  // namespace

void FrameMove_Sun(CMyD3DApplication* app) {
    if (!FrameMove_Elapsed(g_tNow, g_tSunTick, KOR_SUN_PERIOD_MS)) return;
    // Missed periods are not made up: a long frame still gives one step.
    g_tSunTick = g_tNow;
    float& angle = g_fGeneralData1;
    KorEnv_TimeOfDay(&angle);
    // A saved angle that is not a number would darken the map for good.
    if (!std::isfinite(angle)) angle = 0.0f;
    const D3DXVECTOR3 axis(-1.0f, 0.0f, 0.6f), start(0.6f, 0.0f, 1.0f);
    D3DXMATRIX turn;
    D3DXMatrixRotationAxis(&turn, &axis, -angle);
    D3DXVECTOR3 dir = start;
    D3DUtil_TransformCoord(&dir, &start, &turn);
    D3DXVECTOR3 unit;
    D3DXVec3Normalize(&unit, &dir);
    app->sunLight.Direction = unit;

    angle = fmodf(angle, kTwoPi);
    const Mission* mission = g_MissionList.pCurrent;
    // A mission with a light position of 0 or more pins the angle again at each step.
    if (mission && mission->fLightPos >= 0.0f) angle = mission->fLightPos;
    KorEnv_TimeOfDay(&angle);
    if (angle > 0.35f && angle < 2.8f)
        Day(app, &angle);
    else
        Night(app, &angle);
    KorEnv_SunColours(&app->sunLight.Diffuse, &app->sunLight.Ambient);
    if (app->pd3dDevice) {
        app->pd3dDevice->SetLight(0, &app->sunLight);
        app->pd3dDevice->SetMaterial(&g_mtrlDefault);
    }
}
