// Recording stand-ins, linked into the colony test program in place of the services
// of other subsystems the colony calls (object variants, particle textures, menu
// textures, the scripts' destroy and disaster actions).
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
    std::vector<int> destroyCalls;         // building type ids
    std::vector<std::string> disasterCalls;  // disaster codes
};

extern KorColonyFakes g_KorFakes;

// Forgets every call and scripted answer.
void KorFakes_Reset(void);
