// Recording stand-ins, linked into the colony test program in place of the services
// of other subsystems the colony calls (object variants, particle textures, menu
// textures, sounds, effects, terraforming, targets) and of the tube layers' allocator.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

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
    // "target <object id> <reserve>", "pick <object id>".
    std::vector<std::string> calls;
    float vPickHome[3] = {0.0f, 0.0f, 0.0f};  // the home point "pick" gives
    int allocsLeft = -1;  // tube layer allocations that succeed before one fails; -1 all
};

extern KorColonyFakes g_KorFakes;

// Forgets every call and scripted answer.
void KorFakes_Reset(void);

// The recorded calls whose line begins with prefix, in order.
std::vector<std::string> KorFakes_Calls(const char* prefix);
// Appends one line to the recorded calls (printf format).
void KorFakes_Note(const char* format, ...);
