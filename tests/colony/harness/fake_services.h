// Recording stand-ins, linked into the colony test program in place of the services
// of other subsystems the colony calls (object variants, particle textures, menu
// textures, mission objectives).
#pragma once

#include <deque>
#include <utility>
#include <vector>

struct CMenu;
struct IDirect3DDevice8;

struct KorColonyFakes {
    std::vector<int> variantCalls;     // the random argument of each call
    std::deque<int> variantResults;    // results to give, in turn; 0 once empty
    std::vector<IDirect3DDevice8**> reloads;
    std::vector<std::pair<CMenu*, int>> menuReleases;  // list head, hidden-only flag
    int objectiveChecks = 0;
};

extern KorColonyFakes g_KorFakes;

// Forgets every call and scripted answer.
void KorFakes_Reset(void);
