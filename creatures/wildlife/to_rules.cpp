// The model groups of the wildlife rules and the scaling of a type's object count.
#include <cstring>

#include "creatures/wildlife/kor_wildlife.h"

namespace {

// Sorts models into groups by the start of their names and turns an object count into the count
// the rules ask for. The group number ties it together: it indexes these keys, the percentages in
// rules and the carry. ToRules_StartCarry must fill the carry with the same rules before
// ToRules_Count runs over the types, because each call leaves its remainder there for the next
// type of that group.
const char* const kKeys[KOR_WILD_GROUPS] = {"fish", "whales", "sharks", "sealife", "divers", "plants", "seabed", "wrecks"};

// The text must be lower case, since After lowers only the model's name.
struct Prefix {
    const char* pszText;
    int nGroup;
};

// Searched in this order: the first prefix a model starts with gives its group.
const Prefix kPrefixes[] = {
    {"wshar", 2},  {"whit", 2},   {"shar", 2},   {"ham_", 2},  {"disaster5", 2},
    {"blue", 1},   {"hump", 1},   {"sper", 1},   {"orca", 1},  {"2orca", 1},  {"belug", 1}, {"narwh", 1},
    {"dolf", 1},   {"3dol", 1},
    {"barac", 3},  {"marln", 3},  {"horse", 3},  {"turtl", 3}, {"manat", 3},  {"saw", 3},   {"manta", 3},
    {"sting", 3},  {"octop", 3},  {"gsquid", 3}, {"dino", 3},  {"kraken", 3}, {"merm", 3},
    {"dive", 4},   {"scuba", 4},
    {"coral", 5},  {"grass", 5},  {"leaf", 5},   {"weed", 5},
    {"volcano", 6}, {"rays", 6},
    {"cannon", 7}, {"bell", 7},   {"anchor", 7}, {"plane", 7}, {"minnow", 7}, {"pirate", 7},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

// The rest of name after prefix (case ignored), or null when name does not start with it.
const char* After(const char* name, const char* prefix) {
    // A name shorter than the prefix fails at its closing zero, so nothing past its end is read.
    for (; *prefix; ++prefix, ++name) {
        if (Lower(*name) != *prefix) return nullptr;
    }
    return name;
}

// Requiring a preset area of at least 1 also keeps the denominator in ToRules_Count above zero.
bool Scaled(const int* rules) {
    int now = rules[KOR_WILD_AREA_NOW], preset = rules[KOR_WILD_AREA_PRESET];
    return now >= 1 && preset >= 1 && now != preset;
}

}  // namespace

int ToRules_GroupOfModel(const char* model) {
    if (!model || !*model) return -1;
    if (const char* rest = After(model, "theme-")) model = rest;
    if (After(model, "pf")) return 0;
    // Accepts "b", optional digits, then "pf", so "b12pf" is group 0. Names such as "blue" fall
    // through to the table.
    if (Lower(model[0]) == 'b') {
        const char* p = model + 1;
        while (*p >= '0' && *p <= '9') ++p;
        if (After(p, "pf")) return 0;
    }
    for (const Prefix& p : kPrefixes) {
        if (After(model, p.pszText)) return p.nGroup;
    }
    return -1;
}

const char* ToRules_GroupKey(int group) { return group >= 0 && group < KOR_WILD_GROUPS ? kKeys[group] : nullptr; }

int ToRules_GroupOfKey(const char* key) {
    if (!key) return -1;
    for (int g = 0; g < KOR_WILD_GROUPS; ++g) {
        if (strcmp(key, kKeys[g]) == 0) return g;
    }
    return -1;
}

int ToRules_IsDefault(const int* rules) {
    if (!rules) return 1;
    for (int g = 0; g < KOR_WILD_GROUPS; ++g) {
        if (rules[g] != -1) return 0;
    }
    return !Scaled(rules);
}

void ToRules_StartCarry(const int* rules, int64_t carry[KOR_WILD_GROUPS]) {
    // Half of the denominator used in ToRules_Count, so that the first result rounds to nearest: a
    // preset area of 80 gives 4000 of 8000.
    int64_t half = rules && Scaled(rules) ? (int64_t)rules[KOR_WILD_AREA_PRESET] * 100 / 2 : 50;
    for (int g = 0; g < KOR_WILD_GROUPS; ++g) carry[g] = half;
}

// At 50 % unscaled, two types of 3 objects give 2 and 1: 50 + 150 = 200 yields 2 with 0 left, then
// 150 yields 1 with 50 left. With no percentage, 10 objects and areas 120 to 80 give 120000 / 8000
// = 15.
int ToRules_Count(const int* rules, int group, int count, int64_t carry[KOR_WILD_GROUPS]) {
    if (!rules || group < 0 || group >= KOR_WILD_GROUPS || count < 1) return count;
    int p = rules[group];
    bool scaled = Scaled(rules);
    // In 64 bits: a count times a percentage times an area of up to 254 squared.
    int64_t numerator;
    if (p == -1) {
        if (!scaled) return count;
        numerator = (int64_t)count * 100;
    } else if (p >= 0) {
        numerator = (int64_t)(p < 1000 ? p : 1000) * count;
    } else {
        numerator = 0;
    }
    int64_t denominator = 100;
    if (scaled) {
        numerator *= rules[KOR_WILD_AREA_NOW];
        denominator = (int64_t)rules[KOR_WILD_AREA_PRESET] * 100;
    }
    int64_t result;
    if (carry) {
        carry[group] += numerator;
        result = carry[group] / denominator;
        carry[group] -= result * denominator;
    } else {
        result = numerator / denominator;
    }
    // The limit is 1000 or the original count, whichever is larger. Objects cut off here are not
    // carried to the next type.
    int64_t cap = count > 1000 ? count : 1000;
    return (int)(result < cap ? result : cap);
}
