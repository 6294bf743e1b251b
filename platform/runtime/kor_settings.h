// The settings registry: typed settings that modules declare in static tables and
// register at start-up; "settings.ini" in the user folder, environment overrides for
// one run, stepping and display text for the options pages, and the pending bits that
// tell which changes need the display settings applied again or a restart.
#pragma once

#include <cstddef>

// Setting types (KorSettingDef::nType).
#define KOR_SET_BOOL 0u
#define KOR_SET_INT 1u
#define KOR_SET_FLOAT 2u
#define KOR_SET_CHOICE 3u
#define KOR_SET_STRING 4u

// KorSettingDef::nFlags.
#define KOR_SETF_APPLY_MASK 0x03u    // apply class: 1 display apply, 2 restart
#define KOR_SETF_DISPLAY 0x01u
#define KOR_SETF_RESTART 0x02u
#define KOR_SETF_NOWRAP 0x10u        // a choice holds at its ends instead of wrapping
#define KOR_SETF_KEY 0x20u           // a key binding captured from the keyboard
#define KOR_SETF_TYPED 0x40u         // the options page edits the value as typed text

// Pending bits (1 shifted left by the apply class).
#define KOR_PENDING_DISPLAY 2u
#define KOR_PENDING_RESTART 4u

#define KOR_SETTING_TEXT 128  // a string value holds at most 127 characters

struct KorSettingDef;
typedef int (*KorSetFormatFn)(const KorSettingDef* def, char* buf, int size);
typedef void (*KorSetChangedFn)(const KorSettingDef* def);
typedef int (*KorSetStepFn)(const KorSettingDef* def, int direction);

// One declared setting. Modules own the tables (static, never freed); the registry
// keeps pointers to them.
struct KorSettingDef {
    const char* pszName;        // "section.key" in lower case; no dot: empty section
    unsigned nType;             // KOR_SET_*
    double dDefault;            // bool, int, choice (a whole number) and float default
    double dMin, dMax;          // range, applied only when dMax > dMin; for an int with
                                // names, dMin is the value the first name stands for
    double dStep;               // int: when >= 1, else 1; float: when > 0, else 1
    const char* const* ppszNames;  // null-terminated value names, or null
    void* pVar;                 // int (bool, int, choice), float, or a 128-byte text;
                                // null: the registry holds the value
    unsigned nFlags;            // KOR_SETF_*
    const char* pszPage;        // options page, or null: not shown
    const char* pszLabel;       // row label on the options page
    const char* pszHelp;        // one line of help; also the comment in the file
    KorSetFormatFn pfnFormat;   // display text in place of the registry's
    KorSetChangedFn pfnChanged; // after every change through the setters or stepping
    const char* pszEnvAlias;    // a second environment variable that overrides it
    const char* pszDefaultText; // default of a string setting (empty when null)
    KorSetStepFn pfnStep;       // replaces the registry's stepping; 1 when it changed
};

// Builders for the modules' static tables: the fields a kind of setting uses, then
// the optional functions and alias added with the KorDef_With* helpers.
constexpr KorSettingDef KorDef_Bool(const char* name, bool on, int* var, unsigned flags,
                                    const char* page, const char* label, const char* help) {
    return KorSettingDef{name, KOR_SET_BOOL, on ? 1.0 : 0.0, 0, 0, 0, nullptr, var, flags, page,
                         label, help, nullptr, nullptr, nullptr, nullptr, nullptr};
}
constexpr KorSettingDef KorDef_Int(const char* name, int dflt, double lo, double hi, double step,
                                   const char* const* names, int* var, unsigned flags,
                                   const char* page, const char* label, const char* help) {
    return KorSettingDef{name, KOR_SET_INT, (double)dflt, lo, hi, step, names, var, flags, page,
                         label, help, nullptr, nullptr, nullptr, nullptr, nullptr};
}
constexpr KorSettingDef KorDef_Float(const char* name, double dflt, double lo, double hi,
                                     double step, float* var, unsigned flags, const char* page,
                                     const char* label, const char* help) {
    return KorSettingDef{name, KOR_SET_FLOAT, dflt, lo, hi, step, nullptr, var, flags, page,
                         label, help, nullptr, nullptr, nullptr, nullptr, nullptr};
}
constexpr KorSettingDef KorDef_Choice(const char* name, int dflt, const char* const* names,
                                      int* var, unsigned flags, const char* page,
                                      const char* label, const char* help) {
    return KorSettingDef{name, KOR_SET_CHOICE, (double)dflt, 0, 0, 0, names, var, flags, page,
                         label, help, nullptr, nullptr, nullptr, nullptr, nullptr};
}
// var, when given, is a text of KOR_SETTING_TEXT bytes.
constexpr KorSettingDef KorDef_String(const char* name, const char* dflt, char* var,
                                      unsigned flags, const char* page, const char* label,
                                      const char* help) {
    return KorSettingDef{name, KOR_SET_STRING, 0, 0, 0, 0, nullptr, var, flags, page,
                         label, help, nullptr, nullptr, nullptr, dflt, nullptr};
}
constexpr KorSettingDef KorDef_WithFormat(KorSettingDef d, KorSetFormatFn f) {
    d.pfnFormat = f;
    return d;
}
constexpr KorSettingDef KorDef_WithChanged(KorSettingDef d, KorSetChangedFn f) {
    d.pfnChanged = f;
    return d;
}
constexpr KorSettingDef KorDef_WithStep(KorSettingDef d, KorSetStepFn f) {
    d.pfnStep = f;
    return d;
}
constexpr KorSettingDef KorDef_WithAlias(KorSettingDef d, const char* alias) {
    d.pszEnvAlias = alias;
    return d;
}

// --- kor_settings.cpp: registration, lookup, typed access ---
// Registers each definition in order: a name already registered, or any beyond the
// 256th, is skipped. Takes a kept file line of the same name and, once a file has
// been loaded, the environment override. Returns n.
int KorSettings_Register(const KorSettingDef* defs, int n);
// Registered settings in registration order; KorSet_At is null out of range.
int KorSet_Count(void);
const KorSettingDef* KorSet_At(int index);
// The registered definition of that exact name, or null (also for a null name).
const KorSettingDef* KorSet_Find(const char* name);
// The value as int (a float truncated toward zero, a string through atoi), as float,
// or as text (a string setting's text, a choice's current name, else ""). 0 or ""
// for a name that is not registered; the text stays valid until the setting changes.
int KorSet_Int(const char* name);
float KorSet_Float(const char* name);
const char* KorSet_Str(const char* name);
// Where a bool/int/choice (respectively float) value is stored; null otherwise.
int* KorSet_IntPtr(const char* name);
float* KorSet_FloatPtr(const char* name);
// Setters: 1 when the value changed, which clears the override mark, raises the
// pending bit of the apply class and calls the changed function. SetInt refuses
// strings and passes floats to SetFloat; SetFloat takes floats only (NaN gives the
// default); SetStr parses text as the setting's type (refused text: 0, unchanged).
int KorSet_SetInt(const char* name, int value);
int KorSet_SetFloat(const char* name, float value);
int KorSet_SetStr(const char* name, const char* text);
// One step up (direction > 0) or down (< 0); 0 does nothing. 1 when it changed.
int KorSet_Step(const KorSettingDef* def, int direction);
// Display text (the format function's, else the file form with a bool as "ON"/"OFF");
// nothing for a size below 1, "" for a definition that is not registered.
void KorSet_Text(const KorSettingDef* def, char* buf, int size);
// The value as "settings.ini" stores it, cut to the buffer.
void KorSet_FileText(const KorSettingDef* def, char* buf, int size);
// 1 while the value came from an environment variable.
int KorSet_IsOverridden(const KorSettingDef* def);

// --- kor_settings_file.cpp: "settings.ini" ---
// Reads the file (null: "settings.ini" in the user folder); every setting first
// takes its default again, then the file's value, then the environment override.
// 1 when the file was read, 0 when it did not open.
int KorSettings_Load(const char* path);
// Writes the file through a safe replacement; 0 when no file was loaded, when the
// loaded file exists but could not be read (it is kept), or when the write failed
// (the old file is then whole).
int KorSettings_Save(void);
// The settings file's path; empty before the first load.
const char* KorSettings_Path(void);
unsigned KorSettings_Pending(void);
void KorSettings_ClearPending(unsigned bits);

// --- kor_core_settings.cpp: the core table, the ends of the start-up, the import ---
// The start-up (KorSettings_Startup, which the application runs) is: this, the
// modules' tables in their fixed order, then KorSettings_FinishStartup.
// Once per run: registers the core table and returns 1; 0 when the start-up has
// already begun (nothing is registered then).
int KorSettings_BeginStartup(void);
// Loads the file and, when it does not exist yet, imports the old option files,
// writes it and loads it again. The result of the last load.
int KorSettings_FinishStartup(void);
// Imports "options.inf", "display_mode.txt" and "fps_cap.txt", then clears the
// pending bits.
void KorSettings_ImportLegacy(void);
// Forgets every registration, kept line, the file's path, the pending bits and the
// start-up, as at the start of a run. Tests only.
void KorSettings_Reset(void);

// Core settings bound to the game's globals.
extern int g_bTerrainHW;             // graphics.terrain_hw
extern int g_bObjectsHW;             // graphics.objects_hw
extern int g_bCaustics;              // graphics.caustics
extern int g_bParticles;             // graphics.particles
extern int g_nFiltering;             // graphics.filtering: 1 point, 2 linear, 3 anisotropic
extern int g_bDither;                // graphics.dither
extern int g_bSpecular;              // graphics.specular
extern float g_fEffectsViewDistance; // graphics.view_distance, 35..3000
extern int g_lMusicVolume;           // audio.music_volume, hundredths of a dB, -10000..0
extern int g_lEffectsVolume;         // audio.effects_volume, -4800..0
extern int g_bSfxEnabled;            // audio.effects
extern int g_bMusicEnabled;          // audio.music
extern int g_bDisableMusic;          // audio.disable_music
extern int g_bDisableVideo;          // audio.disable_video
extern int g_bCameraLock;            // game.camera_lock
extern int g_bKorHideModMenus;       // game.hide_mod_menus
