// The decor of the land beyond the map edge: plants, seabed features and wrecks
// scattered over the outer ring from a hash of the seed, so that the same map shows
// the same decor each time its surroundings are built.
#include <cmath>
#include <cstring>

#include "creatures/store/terrain_objects.h"
#include "creatures/wildlife/kor_wildlife.h"
#include "platform/runtime/kor_clock.h"

namespace {

// The published lowbias32 integer mix.
uint32_t Mix(uint32_t x) {
    // Each step can be reversed, so different inputs always give different results. The products
    // wrap modulo 2 to the 32nd, as unsigned arithmetic guarantees.
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

// part is in lower case.
bool ContainsNoCase(const char* text, const char* part) {
    for (; *text; ++text) {
        size_t i = 0;
        while (part[i] && Lower(text[i]) == part[i]) ++i;
        // The scan cannot run past the text: its end mark differs from every remaining character
        // of part and stops the match.
        if (!part[i]) return true;
    }
    return false;
}

// The group of a type that may stand beyond the edge, else -1.
int DecorGroup(const TerrainObjectType* type, int depth) {
    if (!type || !type->bAutogenerate || type->bInsideBuilding || type->bDisabled) return -1;
    if (type->nObjectType == 1 || type->nUseParticles == 1) return -1;
    // Both depth limits are inclusive.
    if (depth < type->nAppearAt || depth > type->nAppearAtMax) return -1;
    int g = ToRules_GroupOfModel(type->szModel);
    if (g == 5 || g == 7 || (g == 6 && !ContainsNoCase(type->szModel, "rays"))) return g;
    return -1;
}

// How far a point (in tiles) lies outside the map square, the larger of the two axes.
float Outside(float t, int n) { return t < 0.0f ? -t : (t > (float)n ? t - (float)n : 0.0f); }

void FillRecord(TerrainObject* o, int type, const float* pos, uint32_t seed, uint32_t a, float* matrix) {
    // Everything not set below stays zero, which includes the links, so the record belongs to no
    // list.
    memset(o, 0, sizeof(*o));
    o->nType = type;
    memcpy(o->vPos, pos, sizeof(o->vPos));
    o->lId = -1;
    o->lOwnerId = -1;
    // The salts 101 to 103 lie above the 0 to 79 used for positions, so the turn and phases of an
    // object do not repeat its placement values.
    o->fYaw = KorWildlife_Unit(seed, a, 101) * 6.28f;
    o->fTweenPhase = KorWildlife_Unit(seed, a, 102) * 6.25f;
    o->fAnimPhase = KorWildlife_Unit(seed, a, 103) * 6.2f;
    o->fCameraDistance = 1000.0f;
    o->fHitPoints = 10.0f;
    o->lTargetId = -1;
    o->lDockBuildingId = -1;
    o->tTweenStep = o->tTexFrame = o->tSignFrame = o->tSign2Frame = (int)g_tNow;
    o->pmWorld = matrix;
    // Comes last because the position, yaw and matrix pointer have to be in place first.
    TerrainObject_UpdateMatrix(o, 1);
}

}  // namespace

float KorWildlife_Unit(uint32_t seed, uint32_t index, uint32_t salt) {
    uint32_t h = Mix(index * 0x9E3779B9u + salt);
    uint32_t v = Mix(seed ^ h);
    // Keeping 24 bits lets the float hold the value exactly. The largest result is just below 1,
    // whereas converting all 32 bits could round up to 1.
    return (float)(v >> 8) * (1.0f / 16777216.0f);
}

int TerrainObjects_MakeOuter(TerrainObjects* store, const int* rules, int depth, int mapSize, int band, uint32_t seed,
                             const TerrainObjectsGround* ground, TerrainObject* objects, float* matrices,
                             int capacity) {
    // Points must lie at least 4 tiles outside the map, so a band of 4 or less leaves no room for
    // them.
    if (!store || !ground || !ground->pfnHeight || !ground->pfnSlope || !objects || mapSize <= 1 || band <= 4)
        return 0;
    double n = mapSize, wide = (double)mapSize + 2.0 * band;
    // The ring's area relative to the map's: a map of 100 with a band of 20 is 140 wide, giving
    // (19600 - 10000) / 10000 = 0.96.
    double ratio = (wide * wide - n * n) / (n * n);
    if (rules && rules[KOR_WILD_AREA_NOW] > 0 && rules[KOR_WILD_AREA_PRESET] > 0)
        ratio *= (double)rules[KOR_WILD_AREA_NOW] / (double)rules[KOR_WILD_AREA_PRESET];
    int local[KOR_WILD_RULES];
    for (int g = 0; g < KOR_WILD_GROUPS; ++g) local[g] = rules ? rules[g] : -1;
    double area = std::floor(ratio * 1000.0 + 0.5);
    // The cap keeps the conversion to int within range for a very wide band around a small map.
    int now = area > 2e9 ? 2000000000 : (int)area;
    // The ratio is passed on as a pair of areas in thousandths, so 0.96 becomes 960 over 1000. An
    // equal pair would count as no change, hence 1001 for a ring exactly as large as the map.
    local[KOR_WILD_AREA_NOW] = now == 1000 ? 1001 : now;
    local[KOR_WILD_AREA_PRESET] = 1000;
    int64_t carry[KOR_WILD_GROUPS];
    ToRules_StartCarry(local, carry);
    const float span = (float)wide, b = (float)band;
    int placed = 0;
    uint32_t a = 0;
    for (int t = 0; t < store->nTypes && placed < capacity; ++t) {
        const TerrainObjectType* type = store->ppTypes[t];
        int g = DecorGroup(type, depth);
        if (g < 0) continue;
        int count = ToRules_Count(local, g, type->nObjectsOnMap, carry);
        // a runs on across types and also counts objects that found no place, so each object draws
        // from its own hash values.
        for (int k = 0; k < count && placed < capacity; ++k, ++a) {
            // An object gets up to 40 candidate points, each with its own pair of salts, and is
            // left out when none of them fits.
            for (uint32_t j = 0; j < 40; ++j) {
                float tx = -b + span * KorWildlife_Unit(seed, a, 2 * j);
                float tz = -b + span * KorWildlife_Unit(seed, a, 2 * j + 1);
                float out = std::fmax(Outside(tx, mapSize), Outside(tz, mapSize));
                // The negated tests here and for the slope also reject NaN.
                if (!(out >= 4.0f)) continue;
                float x = 3.0f * tx, z = 3.0f * tz;
                if (!(ground->pfnSlope(ground->pUser, x, z) <= 1.6f)) continue;
                float pos[3] = {x, ground->pfnHeight(ground->pUser, x, z) + type->fAltitude, z};
                // The object and its 16 floats share the index placed, which advances only on
                // success, so both arrays fill without gaps.
                FillRecord(&objects[placed], t, pos, seed, a, matrices ? matrices + 16 * placed : nullptr);
                ++placed;
                break;
            }
        }
    }
    return placed;
}
