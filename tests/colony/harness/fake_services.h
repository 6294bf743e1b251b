// Recording stand-ins, installed for the whole colony test program in the table of
// the application's services (particle textures, menu textures, sounds, effects) and
// in the hooks of the other subsystems' services it calls (object variants,
// terraforming, targets) and of the tube layers' allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32.h"

struct CMenu;
struct IDirect3DDevice8;

struct KorColonyFakes {
    std::vector<int> variantCalls;     // the random argument of each call
    std::deque<int> variantResults;    // results to give, in turn; 0 once empty
    std::vector<IDirect3DDevice8**> reloads;
    std::vector<std::pair<CMenu*, int>> menuReleases;  // list head, hidden-only flag
    // Sounds, effects, destruction, terraforming and targeting, one line a call in
    // order: "sound <file> loop=<l> owner=<id>", "sound3d <file> owner=<id>",
    // "stop <owner>", "effect <kind> <count> <colour> <x> <y> <z> <scale>",
    // "clear <row> <col> <direction> <force>", "lower <row> <col> <mode>",
    // "target <object id> <reserve>", "pick <object id>", "text <x> <y> <colour> <text>",
    // "texture <file>".
    std::vector<std::string> calls;
    float vPickHome[3] = {0.0f, 0.0f, 0.0f};  // the home point "pick" gives
    int bSoundManager = 0;  // the sound manager "exists": a disaster's end stops its sound
    float fSoundLength = -1.0f;  // what a plain sound answers: its length, -1 none
    int allocsLeft = -1;  // tube layer allocations that succeed before one fails; -1 all
};

extern KorColonyFakes g_KorFakes;

// Forgets every call and scripted answer.
void KorFakes_Reset(void);

// The recorded calls whose line begins with prefix, in order.
std::vector<std::string> KorFakes_Calls(const char* prefix);
// Appends one line to the recorded calls (printf format).
void KorFakes_Note(const char* format, ...);

// --- fake_effects.cpp: the sound entries and the allocator ---
float KorFakes_PlaySoundEffect3D(const char* file, float x, float y, float z, int distanceClass, int32_t ownerId,
                                 int loop, uint32_t flags, GUID algorithm, int count);
float KorFakes_PlaySoundEffect(const char* file, int loop, int32_t ownerId, uint32_t flags, GUID algorithm,
                               int count);
void KorFakes_StopSound(int32_t ownerId);
int KorFakes_HasSoundManager(void);
void* KorFakes_Realloc(void* p, size_t bytes);
