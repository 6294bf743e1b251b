// The object tick's world and the application's recording stand-ins.
#include "creatures/update/object_tick_fixture.h"

#include "colony/services/app_services.h"
#include "colony/services/app_state.h"
#include "creatures/update/object_update.h"
#include "platform/runtime/kor_clock.h"
#include "platform/runtime/kor_runtime.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

std::vector<std::string> g_tickCalls;

std::vector<std::string> TickCalls(const char* prefix) {
    std::vector<std::string> found;
    for (const std::string& c : g_tickCalls)
        if (c.compare(0, strlen(prefix), prefix) == 0) found.push_back(c);
    return found;
}

namespace {

// Declared apart from its body to carry the attribute, which lets the compiler check the arguments
// against the format.
void Note(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Note(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_tickCalls.push_back(line);
}

float Sound3D(const char* file, float, float, float, int distanceClass, int32_t ownerId, int loop, uint32_t, GUID,
              int) {
    Note("sound %s %d %d%s", file, distanceClass, (int)ownerId, loop ? " loop" : "");
    return 1.0f;
}

void Effect(CMyD3DApplication*, int kind, int count, uint32_t, float, float, float, float scale) {
    // %g drops trailing zeros, so a scale of 1.0 is logged as "1".
    Note("effect %d %d %g", kind, count, scale);
}

void SoundMove(int32_t ownerId, float, float, float) { Note("move %d", (int)ownerId); }

}  // namespace

void ObjectTickTest::SetUp() {
    ObjectsTest::SetUp();
    g_tickCalls.clear();
    KorAppServices s = {};
    s.PlaySoundEffect3D = Sound3D;
    s.SpawnEffect = Effect;
    s.SetSoundPosition = SoundMove;
    KorAppServices_Install(&s);
    buildings[0].fHeight = 1.6f;
    buildings[1].fHeight = 3.2f;
    buildings[1].bWalkThrough = 1;
    g_ppBuildings = apBuildings;
    g_nBuildings = 2;
    g_nRenderMode = 1;
    for (int r = 0; r < g_nMapSize; ++r)
        for (int c = 0; c < g_nMapSize; ++c) {
            // Index 0 is a real building type, so an empty tile needs -1 and not zero.
            Tile(r, c).nBuilding = -1;
            Tile(r, c).lBuildingId = -1;
        }
}

void ObjectTickTest::TearDown() {
    KorAppServices_Reset();
    // The table belongs to this fixture and must not be reachable once it is gone.
    g_ppBuildings = nullptr;
    g_nBuildings = 0;
    g_nRenderMode = 0;
    ObjectsTest::TearDown();
}

// The id follows from the index: type 1 gives 101.
void ObjectTickTest::Build(int row, int col, int index) {
    Tile(row, col).nBuilding = index;
    Tile(row, col).lBuildingId = index < 0 ? -1 : 100 + index;
}

void ObjectTickTest::SeedFor(int r) {
    for (int seed = 0;; ++seed) {
        zr_srand(seed);
        if (zr_rand() == r) {
            // The test draw used up the value, so the generator is seeded again to make r come
            // next. r must be a value that zr_rand can return, or the search does not end.
            zr_srand(seed);
            return;
        }
    }
}

void ObjectTickTest::Tick(int ms) {
    // The clock moves first so that the update sees ms as elapsed time.
    g_tNow += (DWORD)ms;
    TerrainObjects_ForEachBucket(&store, nullptr);
}
