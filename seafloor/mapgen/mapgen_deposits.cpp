// Deposits of mined goods and buried treasure on a new map.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/object/app_object.h"
#include "colony/economy/colony.h"
#include "colony/text/text_data.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/mapgen/mapgen.h"
#include "seafloor/sandbox/kor_sandbox.h"

namespace {

#define KOR_LAYOUT_GOODS 64

enum { KIND_NONE = 0, KIND_GOLD = 1, KIND_PEARLS = 2, KIND_OIL = 3 };

// Where the deposits of gold, pearls and oil may gather when the sandbox asks for a
// layout that follows the terrain; cleared and rebuilt at every deposit generation.
struct DepositLayout {
    bool bEnabled;
    int nLowest, nHighest;         // tile levels of the map
    int anKind[KOR_LAYOUT_GOODS];  // per goods type
    int64_t anSum[4];              // weight sums per kind
};
DepositLayout s_layout;

const int64_t kGoldWeight[4] = {100, 300, 500, 700};     // by the tile's steepest step
const int64_t kPearlWeight[4] = {1000, 400, 150, 50};

bool inside(int row, int col) { return row >= 0 && col >= 0 && row < g_nMapSize && col < g_nMapSize; }

int level(int row, int col) { return g_ppMapRows[row] ? g_ppMapRows[row][col].nHeight : 0; }

// The largest level difference to the neighbours inside the map.
int tile_step(int row, int col) {
    int step = 0;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if ((dr || dc) && inside(row + dr, col + dc)) {
                int d = abs(level(row + dr, col + dc) - level(row, col));
                if (d > step) step = d;
            }
        }
    }
    return step;
}

int64_t tile_weight(int kind, int row, int col) {
    int step = tile_step(row, col);
    switch (kind) {
        case KIND_GOLD:
            return kGoldWeight[step < 3 ? step : 3];
        case KIND_PEARLS:
            return kPearlWeight[step < 3 ? step : 3];
        case KIND_OIL: {
            int lo = s_layout.nLowest, hi = s_layout.nHighest;
            if (hi <= lo) return 100;
            int64_t d = (int64_t)abs(2 * level(row, col) - lo - hi) * 100 / (hi - lo);
            return 100 + d * d * 1900 / 10000;
        }
        default:
            return 100;
    }
}

// A treasure key into a tile's field, which is shorter than the table's keys: a
// longer key is cut to fit, never written past the field.
void copy_key(char (&field)[32], const char (&key)[67]) {
    size_t len = strnlen(key, sizeof key);
    if (len > sizeof field - 1) len = sizeof field - 1;
    memcpy(field, key, len);
    field[len] = '\0';
}

float* deposits(int row, int col) { return g_ppMapRows[row] ? g_ppMapRows[row][col].pfDeposits : nullptr; }

void build_layout(int goods) {
    memset(&s_layout, 0, sizeof s_layout);
    if (!KorSandbox_DepositLayout() || !g_Colony.pGoods || goods <= 0 || goods > KOR_LAYOUT_GOODS) return;
    for (int i = 0; i < goods; ++i) {
        const char* name = g_Colony.pGoods[i].szName;
        s_layout.anKind[i] = KorText_SameNoCase(name, "Gold")     ? KIND_GOLD
                             : KorText_SameNoCase(name, "Pearls") ? KIND_PEARLS
                             : KorText_SameNoCase(name, "Oil")    ? KIND_OIL
                                                                  : KIND_NONE;
    }
    const int n = g_nMapSize;
    s_layout.nLowest = s_layout.nHighest = level(0, 0);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            int l = level(r, c);
            if (l < s_layout.nLowest) s_layout.nLowest = l;
            if (l > s_layout.nHighest) s_layout.nHighest = l;
        }
    }
    for (int kind = KIND_GOLD; kind <= KIND_OIL; ++kind) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) s_layout.anSum[kind] += tile_weight(kind, r, c);
        }
    }
    s_layout.bEnabled = true;
}

// Whether the draw t places a deposit of goods i on the tile.
bool present(int i, int t, int row, int col, int64_t richness) {
    int kind = s_layout.bEnabled ? s_layout.anKind[i] : KIND_NONE;
    if (kind == KIND_NONE) return t >= 3301 && t <= 800 * richness + 3499;
    if (t <= 3300) return false;
    int64_t top = 800 * richness + 199;
    if (top <= 0) return false;
    int64_t sum = s_layout.anSum[kind];
    int64_t limit;
    if (sum <= 0) {
        limit = top + 3300;
    } else {
        int64_t n = g_nMapSize;
        int64_t q = top * tile_weight(kind, row, col) * n * n / sum;
        limit = q > 32768 ? 36068 : q + 3300;
    }
    return t <= limit;
}

// Every tile of the block of the given radius around (row, col) that holds nothing
// of goods i yet gets value, or upgraded with the given chance in 100.
void spread_block(int i, int row, int col, int radius, float value, int chance, float upgraded) {
    for (int r = row - radius; r <= row + radius; ++r) {
        for (int c = col - radius; c <= col + radius; ++c) {
            float* d = inside(r, c) ? deposits(r, c) : nullptr;
            if (!d || d[i] > 0.0f) continue;
            d[i] = value;
            if (zr_rand() % 100 < chance) d[i] = upgraded;
        }
    }
}

// A whole deposit spreads: 0.81 or 1.0 on the 3 by 3 block, 0.5 or 0.65 on the 5 by 5.
void spread(int i, int row, int col) {
    spread_block(i, row, col, 1, 0.81f, 50, 1.0f);
    spread_block(i, row, col, 2, 0.5f, 30, 0.65f);
}

}  // namespace

void App_GenerateDeposits(CMyD3DApplication* app) {
    if (!app || !g_ppMapRows || g_nMapSize < 1) return;
    const int n = g_nMapSize;
    const int goods = g_Colony.nGoods > 0 ? g_Colony.nGoods : 0;
    const int treasures = g_Colony.pTreasures && g_Colony.nTreasures > 0 ? g_Colony.nTreasures : 0;
    const int64_t richness = app->nMapRichness;

    for (int r = 0; r < n; ++r) {
        MapTile* tiles = g_ppMapRows[r];
        for (int c = 0; c < n; ++c) {
            // A tile whose deposit array cannot be had simply holds none; the draws go on.
            if (tiles) {
                free(tiles[c].pfDeposits);
                tiles[c].pfDeposits = goods ? (float*)calloc((size_t)goods, sizeof(float)) : nullptr;
            }
            int t = zr_rand();
            if (t % 100 < 3 && treasures > 0) {
                const ColonyGoods& kind = g_Colony.pTreasures[zr_rand() % treasures];
                int visible = zr_rand() % 100 < 5;
                if (tiles) {
                    copy_key(tiles[c].szTreasure, kind.szKey);
                    tiles[c].bTreasureVisible = visible;
                }
            }
        }
    }

    build_layout(goods);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            float* d = deposits(r, c);
            for (int i = 0; i < goods; ++i) {
                int t = zr_rand();
                if (d && present(i, t, r, c, richness)) d[i] = 1.0f;
            }
        }
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            float* d = deposits(r, c);
            for (int i = 0; i < goods; ++i) {
                if (d && d[i] == 1.0f) spread(i, r, c);
                int t = zr_rand();
                if (d && t <= 599 && d[i] < 0.8f) d[i] = 0.15f;
                zr_rand();
            }
        }
    }
}
