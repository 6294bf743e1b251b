// The object tests' world and its clean-up.
#include "creatures/objects_fixture.h"

#include "app/object/app_globals.h"
#include "colony/economy/colony.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_path.h"
#include "platform/runtime/kor_runtime.h"
#include "seafloor/map/map_tile.h"

#include <cstdlib>
#include <cstring>

namespace {

// Builds and removes the small world that object tests run in. SetUp makes the folders, sets the
// shared globals to fixed values, allocates the map and constructs the store; a test then loads
// types, and only after that can Make place objects, since it looks the type up by model name. The
// map and weapons table are reached through globals, so TearDown has to reset them for the next
// test.
const int kMapSize = 21;

}  // namespace

WeaponType MakeWeapon(const char* name, float rate, float damage) {
    WeaponType w = {};
    // A name longer than the field is cut and still ends in a zero.
    snprintf(w.szName, sizeof(w.szName), "%s", name);
    w.fRate = rate;
    w.fDamage = damage;
    return w;
}

void ObjectsTest::SetUp() {
    ASSERT_TRUE(dir.MakeDir("game"));
    ASSERT_TRUE(dir.MakeDir("user"));
    ASSERT_EQ(KorPath_InitWith(dir.Join("game").c_str(), dir.Join("user").c_str()), 1);
    clock = std::make_unique<KorFakeClock>();
    // A fixed seed gives each test the same random sequence.
    zr_srand(1);
    g_lIdGenerator = 100;
    g_nEnemyObjects = 0;
    g_nNextLightId = 10;
    g_tNow = 50000;
    g_Colony.fKillScore = 0.0f;
    g_ColonyStats = ColonyStats{};
    g_nMapSize = kMapSize;
    g_ppMapRows = (MapTile**)calloc(kMapSize, sizeof(MapTile*));
    for (int r = 0; r < kMapSize; ++r) {
        g_ppMapRows[r] = (MapTile*)calloc(kMapSize, sizeof(MapTile));
        // calloc leaves an empty string here, so each tile's treasure is set to "-1" explicitly.
        for (int c = 0; c < kMapSize; ++c) strcpy(g_ppMapRows[r][c].szTreasure, "-1");
    }
    TerrainObjects_Construct(&store);
}

void ObjectsTest::TearDown() {
    // The objects go before the types, because they refer to their type by its index in the store.
    TerrainObjects_DeleteAll(&store);
    TerrainObjects_FreeTypes(&store);
    free(store.apLists);
    // The loop needs the size the rows were allocated with, so g_nMapSize is put back to its
    // default only afterwards.
    for (int r = 0; r < g_nMapSize; ++r) free(g_ppMapRows[r]);
    free(g_ppMapRows);
    g_ppMapRows = nullptr;
    g_nMapSize = KOR_MAP_SIZE_DEFAULT;
    // The pointer leads into this fixture's own vector, which is destroyed with the fixture.
    g_pWeapons = nullptr;
    g_nWeapons = 0;
}

void ObjectsTest::Types(const std::string& text) {
    ASSERT_EQ(TerrainObjects_LoadTypesFromText(&store, text.data(), text.size()), 1);
}

int ObjectsTest::TypeIndex(const char* model) const {
    for (int i = 0; i < store.nTypes; ++i)
        if (strcmp(store.ppTypes[i]->szModel, model) == 0) return i;
    return -1;
}

TerrainObjectType* ObjectsTest::Type(const char* model) const {
    int i = TypeIndex(model);
    return i < 0 ? nullptr : store.ppTypes[i];
}

void ObjectsTest::Weapons(const std::vector<WeaponType>& list) {
    // The list is copied first so that the global points at the member and not at the caller's
    // list, which may be a temporary.
    weapons = list;
    g_pWeapons = weapons.data();
    g_nWeapons = (int)weapons.size();
}

TerrainObject* ObjectsTest::Make(const char* model, float x, float y, float z) {
    const TerrainObjectType* type = Type(model);
    if (!type) {
        ADD_FAILURE() << "no type " << model;
        return nullptr;
    }
    // The type decides which list the object joins, so an unknown model has to be turned away
    // before this.
    TerrainObject* o = WP3_AppendObject(&store, WP3_BucketOf(type));
    o->nType = TypeIndex(model);
    o->vPos[0] = x;
    o->vPos[1] = y;
    o->vPos[2] = z;
    return o;
}

std::vector<TerrainObject*> ObjectsTest::List(int bucket) const {
    std::vector<TerrainObject*> out;
    for (TerrainObject* o = store.apLists[bucket]; o; o = o->pNext) out.push_back(o);
    return out;
}
