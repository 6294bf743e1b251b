// The program's core settings, the two ends of the settings start-up (the modules'
// tables are registered between them by the application) and the one-time import of
// the old option files.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_settings.h"
#include "platform/runtime/kor_settings_local.h"

// Defines the variables of the core settings, registers the table bound to them and, when no
// settings file exists yet, fills the settings from the old option files. Each variable starts at
// the same value as its default in s_core, so code that reads one before the load sees that
// default. KorSettings_BeginStartup must run first and KorSettings_FinishStartup last, because the
// import sets settings by name and some of those names are not in s_core.
int g_bTerrainHW = 1;
int g_bObjectsHW = 1;
int g_bCaustics = 1;
int g_bParticles = 1;
int g_nFiltering = 3;
int g_bDither = 1;
int g_bSpecular = 1;
float g_fEffectsViewDistance = 180.0f;
// Hundredths of a decibel, so -1500 is 15 dB below full volume; s_core allows -10000 to 0.
int g_lMusicVolume = -1500;
int g_lEffectsVolume = -200;
int g_bSfxEnabled = 1;
int g_bMusicEnabled = 1;
int g_bDisableMusic = 0;
int g_bDisableVideo = 0;
int g_bCameraLock = 0;
int g_bKorHideModMenus = 0;

namespace {

int s_started = 0;

// Each list ends in null because s_core passes no count with it.
const char* const kFilters[] = {"point", "linear", "anisotropic", nullptr};
const char* const kBackbuffers[] = {"a8", "x8", nullptr};
const char* const kBenchViews[] = {"saved", "far", nullptr};

// Reads the current value by the definition's name: 10 gives "10 min", while 0 or less gives
// "Off". The result is snprintf's, the length of the whole text even when buf cuts it short.
int fmt_minutes(const KorSettingDef* def, char* buf, int size) {
    int minutes = KorSet_Int(def->pszName);
    if (minutes <= 0) return snprintf(buf, (size_t)size, "Off");
    return snprintf(buf, (size_t)size, "%d min", minutes);
}

// An entry with a variable's address ties the setting to that global; one with null there has no
// global in this table and can be read by name, as fmt_minutes does. The names are also the keys
// kOptionsMap uses, so renaming one here means changing it there.
const KorSettingDef s_core[] = {
    KorDef_Bool("graphics.terrain_hw", true, &g_bTerrainHW, 0, nullptr, nullptr,
                "Terrain drawn with hardware vertex processing"),
    KorDef_Bool("graphics.objects_hw", true, &g_bObjectsHW, 0, nullptr, nullptr,
                "Buildings and objects drawn with hardware vertex processing"),
    KorDef_Bool("graphics.caustics", true, &g_bCaustics, 0, nullptr, nullptr, "Water light effects"),
    KorDef_Bool("graphics.particles", true, &g_bParticles, 0, nullptr, nullptr, "Particle effects"),
    KorDef_Int("graphics.filtering", 3, 1, 3, 0, kFilters, &g_nFiltering, 0, nullptr, nullptr,
               "Texture filtering"),
    KorDef_Bool("graphics.dither", true, &g_bDither, 0, nullptr, nullptr, "Dithering"),
    KorDef_Bool("graphics.specular", true, &g_bSpecular, 0, nullptr, nullptr, "Specular highlights"),
    KorDef_Float("graphics.view_distance", 180, 35, 3000, 0, &g_fEffectsViewDistance, 0, nullptr,
                 nullptr, "View distance"),
    KorDef_Int("audio.music_volume", -1500, -10000, 0, 0, nullptr, &g_lMusicVolume, 0, nullptr,
               nullptr, "Music volume in hundredths of a decibel"),
    KorDef_Int("audio.effects_volume", -200, -4800, 0, 0, nullptr, &g_lEffectsVolume, 0, nullptr,
               nullptr, "Sound effects volume in hundredths of a decibel"),
    KorDef_Bool("audio.effects", true, &g_bSfxEnabled, 0, nullptr, nullptr, "Sound effects"),
    KorDef_Bool("audio.music", true, &g_bMusicEnabled, 0, nullptr, nullptr, "Music"),
    KorDef_Bool("audio.disable_music", false, &g_bDisableMusic, 0, nullptr, nullptr,
                "Never open the music track"),
    KorDef_Bool("audio.disable_video", false, &g_bDisableVideo, 0, nullptr, nullptr,
                "Skip the intro video"),
    KorDef_Bool("game.camera_lock", false, &g_bCameraLock, 0, nullptr, nullptr, "Camera lock"),
    KorDef_Bool("audio.mute_in_background", true, nullptr, 0, "Game", "Mute in background",
                "Silence sound and music while the game window is in the background"),
    KorDef_WithFormat(
        KorDef_Int("game.autosave_minutes", 10, 0, 120, 5, nullptr, nullptr, 0, "Game",
                   "Autosave every",
                   "Minutes of play between autosaves (save_game/autosave_1.sav is the newest); "
                   "0 = off"),
        fmt_minutes),
    KorDef_Int("game.autosave_slots", 3, 1, 9, 1, nullptr, nullptr, 0, "Game", "Autosaves kept",
               "How many autosaves are kept: autosave_1.sav to autosave_N.sav"),
    KorDef_Bool("game.hide_mod_menus", false, &g_bKorHideModMenus, 0, "Game", "Hide mod menus",
                "Hide the Custom Missions button and the build panels' Mods tabs. The mods still "
                "load, and a mission already started goes on"),
    KorDef_WithAlias(KorDef_Bool("debug.timing_log", false, nullptr, KOR_SETF_RESTART, nullptr,
                                 nullptr, "Write timing.log (loads, slow frames, frame rate)"),
                     "KOR_TIMING"),
    KorDef_WithAlias(
        KorDef_Bool("debug.pipeline_replay", true, nullptr, KOR_SETF_RESTART, nullptr, nullptr,
                    "Record graphics states in kor_pipelines.txt and prepare them again over the "
                    "first frames of the next start"),
        "KOR_PIPELINES"),
    KorDef_Bool("debug.pipeline_libraries", false, nullptr, KOR_SETF_RESTART, nullptr, nullptr,
                "DXVK: use graphics pipeline libraries (slow to link on some drivers)"),
    KorDef_WithAlias(
        KorDef_Choice("debug.backbuffer", 0, kBackbuffers, nullptr, KOR_SETF_RESTART, nullptr,
                      nullptr,
                      "Back buffer format: a8 lets DXVK link pipelines quickly, x8 is the "
                      "original's"),
        "KOR_BACKBUFFER"),
    KorDef_WithAlias(
        KorDef_Int("debug.tick_hz", 60, 0, 1000, 0, nullptr, nullptr, KOR_SETF_RESTART, nullptr,
                   nullptr,
                   "Logic ticks a second for the effects that used to count frames; 0 = one per "
                   "frame"),
        "KOR_TICK_HZ"),
    KorDef_Bool("debug.dynamic_quads", false, nullptr, KOR_SETF_RESTART, nullptr, nullptr,
                "Dynamic vertex buffers for the menu quads, particles, mouse pointer and text "
                "(performance test)"),
    KorDef_String("debug.bench_save", nullptr, nullptr, KOR_SETF_RESTART, nullptr, nullptr,
                  "Benchmark: load this save from the main menu, hold its camera, measure, write "
                  "bench_results.csv and quit; empty = off"),
    KorDef_Int("debug.bench_seconds", 60, 5, 1800, 0, nullptr, nullptr, KOR_SETF_RESTART, nullptr,
               nullptr, "Benchmark: seconds measured"),
    KorDef_Int("debug.bench_warmup", 20, 0, 600, 0, nullptr, nullptr, KOR_SETF_RESTART, nullptr,
               nullptr,
               "Benchmark: seconds after the load before measuring (shader compiles, texture "
               "uploads)"),
    KorDef_Choice("debug.bench_view", 0, kBenchViews, nullptr, KOR_SETF_RESTART, nullptr, nullptr,
                  "Benchmark: the save's camera (saved), or 60 units further back along its line "
                  "of sight (far)"),
    KorDef_String("debug.bench_label", nullptr, nullptr, KOR_SETF_RESTART, nullptr, nullptr,
                  "Benchmark: a name for the run in bench_results.csv"),
    KorDef_String("debug.dxvk_hud", nullptr, nullptr, KOR_SETF_RESTART, nullptr, nullptr,
                  "DXVK overlay, for example fps or fps,compiler; empty = none"),
};

// A legacy file's first word (at most 63 characters); false when it is missing or
// holds no word.
bool FirstWord(const char* name, char* word) {
    char path[KOR_PATH_SIZE];
    FILE* f = kor_fopen(KorPath_Find(path, sizeof path, nullptr, name), "r");
    if (!f) return false;
    // An empty or blank file makes fscanf return EOF rather than 1, so callers treat it like a
    // missing one.
    bool ok = fscanf(f, "%63s", word) == 1;
    fclose(f);
    return ok;
}

// A bracketed word of options.inf and the settings that take the value words after it, in order.
struct LegacyToken {
    const char* token;
    const char* first;
    const char* second;  // null: one value word
};

const LegacyToken kOptionsMap[] = {
    {"[CAUSTICS]", "graphics.caustics", nullptr},
    {"[PARTICLES]", "graphics.particles", nullptr},
    {"[FILTERING]", "graphics.filtering", nullptr},
    {"[DITHER]", "graphics.dither", nullptr},
    {"[SPECULAR]", "graphics.specular", nullptr},
    {"[MUSIC_VOLUME]", "audio.music_volume", nullptr},
    {"[EFFECTS_VOLUME]", "audio.effects_volume", nullptr},
    {"[EFFECTS_VIEW_DISTANCE]", "graphics.view_distance", nullptr},
    {"[CAMERA_LOCK]", "game.camera_lock", nullptr},
    {"[SFX_AND_MUSIC]", "audio.effects", "audio.music"},
    {"[DISABLE_MUSIC_AND_VIDEO]", "audio.disable_music", "audio.disable_video"},
};

void ImportOptions() {
    char path[KOR_PATH_SIZE];
    FILE* f = kor_fopen(KorPath_Find(path, sizeof path, nullptr, "options.inf"), "r");
    if (!f) return;
    char word[128], value[64];
    // Reads word by word, so line breaks and spacing do not matter. A word that is no known token
    // is passed over, and its values are then passed over the same way. Reading ends at [END] or
    // at the end of the file.
    while (fscanf(f, "%127s", word) == 1 && strcmp(word, "[END]") != 0) {
        for (const LegacyToken& t : kOptionsMap) {
            if (strcmp(word, t.token) != 0) continue;
            // The value goes on as text, and a token at the very end of the file sets nothing.
            if (fscanf(f, "%63s", value) == 1) KorSet_SetStr(t.first, value);
            // Takes a second word only for tokens with two settings: "[SFX_AND_MUSIC] 1 0" gives
            // audio.effects "1" and audio.music "0".
            if (t.second && fscanf(f, "%63s", value) == 1) KorSet_SetStr(t.second, value);
            break;
        }
    }
    fclose(f);
}

void ImportDisplayMode() {
    char word[64];
    if (!FirstWord("display_mode.txt", word)) return;
    // The old word "window" is now "windowed"; another word is handed on unchanged. display.mode
    // is not in s_core, so its table has to be registered before the import.
    KorSet_SetStr("display.mode", strcmp(word, "window") == 0 ? "windowed" : word);
}

void ImportFpsCap() {
    char word[64];
    if (!FirstWord("fps_cap.txt", word)) return;
    // Parsed in 64 bits so a huge number cannot wrap into the accepted range.
    char* end = nullptr;
    // Reads leading digits only, so "144fps" gives 144; a number too large for 64 bits comes back
    // as the largest long long and becomes 60 below.
    long long cap = strtoll(word, &end, 10);
    if (end == word) return;
    // 0 is let through and 10 to 1000 stay as they are; 5, -1 and 1500 all become 60. After this
    // the value fits an int, which the cast below relies on.
    if (cap != 0 && (cap < 10 || cap > 1000)) cap = 60;
    KorSet_SetInt("display.fps_cap", (int)cap);
}

}  // namespace

void KorSettings_ImportLegacy(void) {
    ImportOptions();
    ImportDisplayMode();
    ImportFpsCap();
    // Runs after the three imports so that whatever their sets marked pending is cleared too; ~0u
    // has every bit of the mask set.
    KorSettings_ClearPending(~0u);
}

void KorSettings_Reset(void) {
    KorSettings_ResetRegistry();
    // Lets the next KorSettings_BeginStartup register s_core again instead of returning 0.
    s_started = 0;
}

int KorSettings_BeginStartup(void) {
    // A repeated call returns 0 without registering the table a second time.
    if (s_started) return 0;
    s_started = 1;
    KorSettings_Register(s_core, (int)(sizeof s_core / sizeof s_core[0]));
    return 1;
}

int KorSettings_FinishStartup(void) {
    int loaded = KorSettings_Load(nullptr);
    // Only a missing file is replaced by the imported one: a file that exists but
    // could not be read is the player's and is left alone.
    if (loaded || KorPath_Exists(KorSettings_Path())) return loaded;
    // Order matters: the import changes the settings in memory, the save writes them out, and the
    // second load reads that file back, so the result tells whether the new file loads.
    KorSettings_ImportLegacy();
    KorSettings_Save();
    return KorSettings_Load(nullptr);
}
