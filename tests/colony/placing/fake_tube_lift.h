// A scripted stand-in for lifting raised ground tubes, linked into the colony test
// program in place of the tube layer's lifts: until a test scripts it, it answers as
// the product does (nothing to lift).
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

struct KorFakeTubeLift {
    std::set<std::pair<int, int>> raised;  // tiles (row, col) a new building lifts over
    int liftsThatSucceed = 0;              // lifts allowed before the next one fails
    std::vector<std::string> calls;        // "lift r c", "drop r c" in order
};

extern KorFakeTubeLift g_KorFakeTubeLift;
