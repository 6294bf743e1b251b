// The wildlife rules of a sandbox game: how many animals and decor of each group, and
// whether the population grows with the map's area. Nine string settings shape new
// games; the running game's rules travel in the save's "wildlife" block.
#pragma once

#include <cstdint>
#include <cstdio>

#include "colony/saves/save_ext.h"
#include "platform/runtime/kor_settings.h"

struct TerrainObject;
struct TerrainObjects;

// A rules array: eight group percentages (-1 preset, 0 off, 1..1000), the area now
// and the preset area (0 none).
#define KOR_WILD_GROUPS 8
#define KOR_WILD_AREA_NOW 8
#define KOR_WILD_AREA_PRESET 9
#define KOR_WILD_RULES 10
#define KOR_WILD_AREA_MAX 64516  // 254 squared

// The ground that decor is placed on: its height and a steepness at a world point.
struct TerrainObjectsGround {
    float (*pfnHeight)(void* user, float x, float z);
    float (*pfnSlope)(void* user, float x, float z);
    void* pUser;
};

// --- to_rules.cpp: the model groups and the scaling of counts ---
// The group 0..7 of a model name (case ignored), -1 for none or a null name.
int ToRules_GroupOfModel(const char* model);
// The key of a group 0..7 ("fish" ... "wrecks"), else null.
const char* ToRules_GroupKey(int group);
// 0..7 for an exact group key, else -1.
int ToRules_GroupOfKey(const char* key);
// 1 when the rules change nothing: null, or all eight percentages preset with no
// differing pair of areas.
int ToRules_IsDefault(const int* rules);
// Sets the eight remainders to half the denominator the rules divide by.
void ToRules_StartCarry(const int* rules, int64_t carry[KOR_WILD_GROUPS]);
// A type's object count of group g scaled by the rules, the remainders carried from
// type to type of the same group (carry may be null); at most max(count, 1000).
int ToRules_Count(const int* rules, int group, int count, int64_t carry[KOR_WILD_GROUPS]);

// --- kor_wildlife.cpp: the module's state ---
// The percentage a setting text stands for: -1 preset (also for text that is not a
// whole number 0..1000, optionally followed by one "%"), 0 off.
int KorWildlife_PctOf(const char* text);
// A new game's rules: none for a mission (bSandbox 0), else from the settings.
void KorWildlife_StartNewGame(int bSandbox);
// While a save loads, once its sandbox (1) or mission (0) was selected: a sandbox save
// adopts the rules read from its block, anything else runs without rules.
void KorWildlife_AfterSelect(int bSandbox);
// The running game's rules; null while they are not active or change nothing.
const int* KorWildlife_Rules(void);
// The rules as they stand, active or not (for the save block), and whether the
// "area" density was chosen for this game.
const int* KorWildlife_Current(int* pActive, int* pDensity);
// Lets the save block's reader hand in the pending rules.
int* KorWildlife_Pending(void);
// Marks the pending rules as read (density: the block held a density pair).
void KorWildlife_SetPending(int density);
// Clears the pending rules and their flags.
void KorWildlife_ClearPending(void);

// --- kor_wildlife_save.cpp: the "wildlife" save block ---
const SaveExtension* KorWildlife_SaveExt(void);

// --- kor_wildlife_settings.cpp: the nine settings ---
// Registers the nine wildlife settings and the "wildlife" save block.
void KorWildlife_RegisterSettings(void);
// The display text of one of the nine settings; an empty text for any other.
int KorWildlife_Fmt(const KorSettingDef* def, char* buf, int size);
// Steps one of the nine through its ring of values (dir 1 or -1); the result of the
// store, 0 for any other definition.
int KorWildlife_Step(const KorSettingDef* def, int dir);

// --- kor_wildlife_outer.cpp: the decor beyond the map edge ---
// A float in [0, 1) from three values, the same on every run and build.
float KorWildlife_Unit(uint32_t seed, uint32_t index, uint32_t salt);
// Fills objects (records not linked into any list) and matrices (16 floats each) with
// decor for the ring of band tiles around a map of mapSize tiles, at most capacity;
// returns how many it placed, 0 for a null store, ground or objects, a map of 1 tile
// or less, or a band of 4 or less.
int TerrainObjects_MakeOuter(TerrainObjects* store, const int* rules, int depth, int mapSize, int band, uint32_t seed,
                             const TerrainObjectsGround* ground, TerrainObject* objects, float* matrices,
                             int capacity);
