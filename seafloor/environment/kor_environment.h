// Environment overrides of a sandbox game: where the fog starts, how far one sees, a
// fixed time of day, the day's speed, the sunlight's and the ambient light's colour
// and strength, and the caustics' size and speed. Nine string settings ("preset" or a
// value) become the game's overrides at a new sandbox game and are kept in the save's
// "environment" block; the renderer asks the KorEnv_ queries, which leave its own
// values wherever an override is not set.
#pragma once

#include <cstdint>

#include "colony/saves/save_ext.h"
#include "platform/d3d8.h"
#include "platform/runtime/kor_settings.h"

// Bits of EnvironmentValues::nMask, one per setting in registration order.
enum {
    KOR_ENV_FOG_START,
    KOR_ENV_VISIBILITY,
    KOR_ENV_TIME_OF_DAY,
    KOR_ENV_DAY_SPEED,
    KOR_ENV_SUN_COLOUR,
    KOR_ENV_AMBIENT_COLOUR,
    KOR_ENV_AMBIENT_LEVEL,
    KOR_ENV_CAUSTIC_SIZE,
    KOR_ENV_CAUSTIC_SPEED,
    KOR_ENV_KEYS
};

// A set of overrides; a field means something only while its bit is set.
struct EnvironmentValues {
    uint32_t nMask;         // bit k: override k (KOR_ENV_*) is set
    int32_t nFogStart;      // world units, 0..200
    int32_t nVisibility;    // per cent of the preset fog end, 20..200
    int32_t nTimeOfDay;     // 0 dawn, 1 morning, 2 noon, 3 afternoon, 4 dusk, 5 night
    int32_t nDaySpeed;      // per cent, 0..1000 (0 stops the cycle)
    int32_t nAmbientLevel;  // per cent, 0..400
    int32_t nCausticSize;   // per cent, 25..400
    int32_t nCausticSpeed;  // per cent, 10..400
    uint32_t dwSun;         // 0xFFRRGGBB
    uint32_t dwAmbient;     // 0 the water colour, else 0xFFRRGGBB
};

// --- kor_environment.cpp: the game's overrides ---
// Every new game, after the sandbox options and the wildlife: clears the current and
// the pending overrides; for a sandbox game (bSandbox nonzero) then reads the nine
// settings into the current ones.
void KorEnvironment_StartNewGame(int bSandbox);
// While a save loads, once its scenario (bSandbox 1) or mission (0) was selected:
// a sandbox save adopts the overrides read from its block, a mission save runs with
// none; then the pending ones are cleared.
void KorEnvironment_AfterSelect(int bSandbox);
// Parses the setting of key (KOR_ENV_*) into rec: 1 and the field and bit set; 0 and
// rec unchanged for an empty text, "preset", a text that does not parse, a key out
// of range or a null rec.
int KorEnvironment_GetValue(int key, EnvironmentValues* rec);

// --- kor_environment_settings.cpp: the nine settings ---
// Registers the nine environment settings.
void KorEnvironment_RegisterSettings(void);
// The display text of one of the nine ("Preset (15)", "Always dusk", "Warm", "150 %");
// an empty text for any other definition. Returns the text's length.
int KorEnvironment_Fmt(const KorSettingDef* def, char* buf, int size);
// Steps one of the nine to its next (dir 1) or previous (dir -1) value, wrapping
// through "preset"; the result of the store, 0 for any other definition.
int KorEnvironment_Step(const KorSettingDef* def, int dir);

// --- kor_environment_queries.cpp: what the renderer and the map read ---
// Applies the fog-start and visibility overrides to a fog start and end the caller
// set to its presets: 1 when it changed them, 0 (both untouched) when neither
// override is set or a pointer is null. The end stays within 6 and the view distance
// minus 1, the start within 0 and the end minus 5.
int KorEnv_Fog(float* pStart, float* pEnd);
// With a fixed time of day, writes its sun angle into *pAngle; else leaves it.
void KorEnv_TimeOfDay(float* pAngle);
// The factor on the sun's advance: the day speed / 100, or 1.
float KorEnv_DaySpeed(void);
// Tints the sun light's diffuse colour by the sunlight override and its ambient
// colour by the ambient colour and level overrides; a null pointer is skipped.
void KorEnv_SunColours(D3DCOLORVALUE* pDiffuse, D3DCOLORVALUE* pAmbient);
// Caustic texture repeats per world unit: 0.05, or 5 / the caustic size in per cent.
float KorEnv_CausticScale(void);
// Milliseconds each caustic frame stays: 50, or 5000 / the caustic speed in per cent.
int KorEnv_CausticFrameMs(void);

// --- kor_environment_save.cpp: the "environment" block of saved games ---
// The block's record: version 1, among the head blocks; written while any override
// is set, read into the pending overrides.
const SaveExtension* KorEnvironment_SaveExt(void);

// --- kor_environment_save_register.cpp ---
// Registers the "environment" block with the saved games (SaveFile_RegisterExt); its
// result. Called in the saved games' order of blocks: after "wildlife".
int KorEnvironment_RegisterSaveExt(void);
