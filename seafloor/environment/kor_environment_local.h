// The environment module's own tables and records, shared by its files.
#pragma once

#include "seafloor/environment/kor_environment.h"

// How the value of a key is written.
enum { KOR_ENV_INTEGER, KOR_ENV_TIME, KOR_ENV_SUN, KOR_ENV_AMBIENT };

// One row of the key table (row = mask bit).
struct KorEnvKey {
    const char* pszWord;    // save word
    int nKind;              // KOR_ENV_INTEGER, _TIME, _SUN or _AMBIENT
    int nLow, nHigh;        // range of an integer key
    const char* pszPreset;  // display text while not set
    const int* pnSteps;     // step values of an integer key
    int nSteps;
};

// A tint of the colour tables: its colour text and name.
struct KorEnvTint {
    const char* pszText;
    const char* pszName;
};

// --- kor_environment.cpp ---
extern const KorEnvKey g_aEnvKeys[KOR_ENV_KEYS];
extern const char* const g_apszEnvTime[6];  // time names
extern const float g_afEnvTimeAngle[6];     // their sun angles in radians
extern const KorEnvTint g_aEnvTints[10];
extern EnvironmentValues g_EnvCurrent;      // the running game's; every query reads it
extern EnvironmentValues g_EnvPending;      // read from a save, not yet adopted
// The field of key k in rec.
int32_t* KorEnvironment_Field(EnvironmentValues* rec, int k);
// Parses text as a value of key k into rec by the rules settings and saves share:
// 1 and the field and bit set; 0 and rec unchanged otherwise.
int KorEnvironment_Parse(int k, const char* text, EnvironmentValues* rec);

// --- kor_environment_settings.cpp ---
extern const KorSettingDef g_aEnvDefs[KOR_ENV_KEYS];  // row k: mask bit k
