// The sea level of a game: set at each new game and by each load, fixed while playing.
#include <cmath>
#include <cstdio>

#include "platform/runtime/kor_settings.h"
#include "seafloor/map/map_tile.h"
#include "seafloor/sea/kor_sea.h"

namespace {

const float kSeaDefault = 50.0f;
const float kSeaHighest = 200.0f;

float Clamp(float v) { return v < kSeaDefault ? kSeaDefault : v > kSeaHighest ? kSeaHighest : v; }

int sea_wanted(int kind) {
    (void)kind;
    return g_fKorSeaLevel != kSeaDefault;
}

void sea_write(FILE* f, int kind) {
    (void)kind;
    if (f) fprintf(f, "%.3f", (double)g_fKorSeaLevel);
}

void sea_reset(int kind) {
    (void)kind;
    g_fKorSeaLevel = kSeaDefault;
}

// A save's "nan" or "inf" is no height and gives the default, so nothing that reads
// the sea level (camera, fog, disasters) ever sees it. Without a number the level
// stays as the reset left it.
void sea_read(FILE* f, int version, int kind) {
    (void)version;
    (void)kind;
    float v;
    if (f && fscanf(f, "%f", &v) == 1) g_fKorSeaLevel = std::isfinite(v) ? Clamp(v) : kSeaDefault;
}

const SaveExtension s_seaExt = {"sea", 1, KOR_SAVE_HEAD, sea_wanted, sea_write, sea_read, sea_reset};

}  // namespace

void KorSea_StartNewGame(int bSandbox) {
    g_fKorSeaLevel = kSeaDefault;
    if (bSandbox) g_fKorSeaLevel = Clamp((float)KorSet_Int("sandbox.sea_height"));
}

const SaveExtension* KorSea_SaveExt(void) { return &s_seaExt; }
