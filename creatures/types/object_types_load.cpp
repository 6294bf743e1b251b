// Reading "terrain_objects.inf": blocks from "[OBJECT_BEGIN]" to the next one, up to
// "[END]", each keyword followed by its value. A token that is not a keyword, or a
// value of the wrong form, is passed over one word at a time.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "colony/buildings/building.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"
#include "creatures/types/object_types.h"

namespace {

const size_t kTokenSize = 256;  // words are read 255 bytes at a time
const size_t kNameWord = 64;    // names and words of names: at most 63 bytes

int Clamp(int32_t v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : (int)v); }

// Integer keywords and the field each sets.
struct IntKey {
    const char* pszKey;
    // A pointer to member, so that one loop in ReadKeyword can fill any int field of the type it
    // is given.
    int TerrainObjectType::*pField;
};

// The keys are compared letter for letter with the file, so unusual spellings such as
// "[PATICLES_EFFECT]" must stay as they are.
const IntKey kIntKeys[] = {
    {"[OBJECT_TYPE]", &TerrainObjectType::nObjectType},
    {"[DISABLE]", &TerrainObjectType::bDisabled},
    {"[LOOP_SOUND]", &TerrainObjectType::bLoopSound},
    {"[PREREQUISIT_BUILDING]", &TerrainObjectType::lPrereqBuilding},
    {"[OBJECT_OCCURANCE]", &TerrainObjectType::nOccurrence},
    {"[PATH_TYPE]", &TerrainObjectType::nPathType},
    {"[ENTER_EXIT_COLONY]", &TerrainObjectType::nEnterExitColony},
    {"[INSIDE_BUILDING]", &TerrainObjectType::bInsideBuilding},
    {"[ENABLE_FOR_AUTOGENERATE_MAP]", &TerrainObjectType::bAutogenerate},
    {"[APPEAR_AT]", &TerrainObjectType::nAppearAt},
    {"[APPEAR_AT_MAX]", &TerrainObjectType::nAppearAtMax},
    {"[OBJECTS_ON_MAP]", &TerrainObjectType::nObjectsOnMap},
    {"[NO_TEXTURES]", &TerrainObjectType::nTextures},
    {"[USE_PARTICLES]", &TerrainObjectType::nUseParticles},
    {"[PATICLES_EFFECT]", &TerrainObjectType::nParticlesEffect},
    {"[NO_PARTICLES]", &TerrainObjectType::nParticles},
    {"[AUTO_NUM_PARTICLES]", &TerrainObjectType::bAutoNumParticles},
    {"[RANDOM_PARTICLES_POSITION]", &TerrainObjectType::bRandomParticlesPosition},
    {"[NUM_PARTICLES_TEXTURE]", &TerrainObjectType::nParticlesTextures},
    {"[DEFAULT_PARTICLES_TEXTURE]", &TerrainObjectType::nDefaultParticlesTexture},
    {"[ENEMY]", &TerrainObjectType::bEnemy},
    {"[IS_ALIVE]", &TerrainObjectType::bIsAlive},
    {"[PRE_REQ_RESEARCH]", &TerrainObjectType::nPreReqResearch},
    {"[ACTIVE_LIGHT]", &TerrainObjectType::bActiveLight},
    {"[RANDOM_MAE]", &TerrainObjectType::bRandomMae},
};

// These fields are int32_t, so KorTok_Int can write to them directly without the copy that
// ReadInts makes.
struct LongKey {
    const char* pszKey;
    int32_t TerrainObjectType::*pField;
};

const LongKey kLongKeys[] = {
    {"[AMUNITION]", &TerrainObjectType::lAmmunition},
    {"[NO_CHILD_OBJECTS]", &TerrainObjectType::lChildObjects},
};

struct FloatKey {
    const char* pszKey;
    float TerrainObjectType::*pField;
};

const FloatKey kFloatKeys[] = {
    {"[MOVING_SPEED]", &TerrainObjectType::fMovingSpeed},
    {"[ANIMATION_SPEED]", &TerrainObjectType::fAnimationSpeed},
    {"[TEXTURE_ANIMATION_SPEED]", &TerrainObjectType::fTextureAnimationSpeed},
    {"[ALTITUDE]", &TerrainObjectType::fAltitude},
    {"[SERVICE_LIFE]", &TerrainObjectType::fServiceLife},
    {"[COST]", &TerrainObjectType::fCost},
};

struct VectorKey {
    const char* pszKey;
    // Points to a whole array of three floats; a field of another length would not compile in this
    // table.
    float (TerrainObjectType::*pField)[3];
};

const VectorKey kVectorKeys[] = {
    {"[PARTICLES_XYZ]", &TerrainObjectType::vParticlesXYZ},
    {"[WEAPON_POSITION]", &TerrainObjectType::vWeaponPosition},
    {"[CHILD_POSITION]", &TerrainObjectType::vChildPosition},
};

// Two integers, the low bound before the high one, in the order Window sets their defaults.
struct WindowKey {
    const char* pszKey;
    int (TerrainObjectType::*pField)[2];
};

const WindowKey kWindowKeys[] = {
    {"[PREREQUISIT_MORALE]", &TerrainObjectType::anMorale},
    {"[PREREQUISIT_ATTRACTION]", &TerrainObjectType::anAttraction},
    {"[PREREQUISIT_ENVIRONMENT]", &TerrainObjectType::anEnvironment},
};

struct TextKey {
    const char* pszKey;
    // The array length is part of the pointer's type, so only 64-byte fields fit here. That is the
    // size kNameWord passes for them; changing one means changing the other.
    char (TerrainObjectType::*pField)[64];
};

const TextKey kTextKeys[] = {
    {"[MODEL_NAME]", &TerrainObjectType::szModel},
    {"[OBJECT_TEXTURE]", &TerrainObjectType::szTexture},
    {"[SOUND_NAME]", &TerrainObjectType::szSound},
    {"[PARTICLES_TEXTURE]", &TerrainObjectType::szParticlesTexture},
    {"[CHILD_OBJECT]", &TerrainObjectType::szChildObject},
};

// Reads up to n integers into out, stopping at the first that cannot be read (as
// scanf does: the values read so far stay).
void ReadInts(KorTok* t, int* out, int n) {
    for (int i = 0; i < n; ++i) {
        // The copy starts with the current value, and out is written only after a successful read.
        int32_t v = out[i];
        if (!KorTok_Int(t, &v)) return;
        out[i] = (int)v;
    }
}

// Stops at the first float that cannot be read; the elements after it keep what the caller put
// there.
void ReadFloats(KorTok* t, float* out, int n) {
    for (int i = 0; i < n; ++i) {
        if (!KorTok_Float(t, &out[i])) return;
    }
}

// Appends one element to a list that grows by one each time; false when out of
// memory (the list is unchanged).
template <class T>
bool Grow(T*& list, int& count, const T& item) {
    // The result goes to a separate pointer because a failed realloc leaves the old block valid,
    // and overwriting list would lose it. Elements are moved as raw bytes, so T must be a plain
    // type.
    T* grown = (T*)realloc(list, ((size_t)count + 1) * sizeof(T));
    if (!grown) return false;
    list = grown;
    list[count++] = item;
    return true;
}

// Reads rows of a building id, a mode and six floats until an id of -1 or a word that is no
// integer. From "12 1 0 0 5 0 0 -5 -1" comes one row: building 12, mode 1, vA 0 0 5 and vB 0 0 -5.
void ReadDockRows(KorTok* t, TerrainObjectType* type) {
    // A second list in the same block replaces the first: the count restarts and Grow resizes the
    // old memory.
    type->nDockRows = 0;
    for (;;) {
        TerrainObjectDockRow row = {};
        int32_t id = 0;
        if (!KorTok_Int(t, &id) || id == -1) return;
        row.lBuildingId = id;
        int32_t mode = 0;
        // A row without a readable mode is still kept, with mode and vectors at zero.
        if (KorTok_Int(t, &mode)) {
            row.nMode = (int)mode;
            // Starting from zeros means that a row cut short has 0 for the missing floats.
            float v[6] = {};
            ReadFloats(t, v, 6);
            memcpy(row.vA, v, sizeof(row.vA));
            memcpy(row.vB, v + 3, sizeof(row.vB));
        }
        Grow(type->pDockRows, type->nDockRows, row);
    }
}

// Same form as the dock list but with ids alone: "4 9 -1" gives two entries. The closing -1 is not
// stored.
void ReadMoveNearBy(KorTok* t, TerrainObjectType* type) {
    type->nMoveNearBy = 0;
    for (;;) {
        int32_t id = 0;
        if (!KorTok_Int(t, &id) || id == -1) return;
        Grow(type->plMoveNearBy, type->nMoveNearBy, (int)id);
    }
}

void ReadName(KorTok* t, TerrainObjectType* type) {
    KorTok_Gather(t, type->szName, 128, "[OBJECT_NAME_END]", kNameWord, nullptr);
    size_t n = strlen(type->szName);
    // The last byte of the gathered text is cut off. The test on n matters because n - 1 on an
    // empty name would wrap round to a huge index.
    if (n > 0) type->szName[n - 1] = '\0';
}

// Stores the weapon's index in g_pWeapons, so the weapon table must be loaded before the types. An
// unknown name leaves nWeapon as it was, 0 after TerrainObjectType_Init.
void ReadWeapon(KorTok* t, TerrainObjectType* type) {
    char word[kTokenSize];
    if (!KorTok_Word(t, word, sizeof(word))) return;
    for (int i = 0; i < g_nWeapons && g_pWeapons; ++i) {
        if (strcmp(g_pWeapons[i].szName, word) == 0) {
            type->nWeapon = i;
            return;
        }
    }
}

// Reads the value of one keyword into the type; false when token is no keyword.
bool ReadKeyword(KorTok* t, const char* token, TerrainObjectType* type) {
    // Tries the tables one after another and stops at the first match. A keyword whose value
    // cannot be read still returns true, and the field keeps its earlier value.
    for (const IntKey& k : kIntKeys) {
        if (strcmp(token, k.pszKey) != 0) continue;
        ReadInts(t, &(type->*k.pField), 1);
        return true;
    }
    for (const LongKey& k : kLongKeys) {
        if (strcmp(token, k.pszKey) != 0) continue;
        KorTok_Int(t, &(type->*k.pField));
        return true;
    }
    for (const FloatKey& k : kFloatKeys) {
        if (strcmp(token, k.pszKey) != 0) continue;
        KorTok_Float(t, &(type->*k.pField));
        return true;
    }
    for (const VectorKey& k : kVectorKeys) {
        if (strcmp(token, k.pszKey) != 0) continue;
        ReadFloats(t, type->*k.pField, 3);
        return true;
    }
    for (const WindowKey& k : kWindowKeys) {
        if (strcmp(token, k.pszKey) != 0) continue;
        ReadInts(t, type->*k.pField, 2);
        return true;
    }
    for (const TextKey& k : kTextKeys) {
        if (strcmp(token, k.pszKey) != 0) continue;
        ld_tok(t, type->*k.pField, kNameWord, "");
        return true;
    }
    // These keywords take a list, a run of words or a name to look up, so each has its own reader
    // instead of a table row.
    if (strcmp(token, "[OBJECT_NAME_START]") == 0) {
        ReadName(t, type);
    } else if (strcmp(token, "[WEAPON]") == 0) {
        ReadWeapon(t, type);
    } else if (strcmp(token, "[DOCK_WITH]") == 0) {
        ReadDockRows(t, type);
    } else if (strcmp(token, "[MOVE_NEAR_BY]") == 0) {
        ReadMoveNearBy(t, type);
    } else {
        return false;
    }
    return true;
}

// Counts that size arrays, loops and particle systems are held to sane bounds: a
// damaged or hostile table must not make the model loader or the population allocate
// or loop without end. The particle count keeps what the particle system would make
// of it (its low 16 bits, at most 200).
void ClampCounts(TerrainObjectType* type) {
    // A count of -5 becomes 0 and one of 9999 becomes 256.
    type->nTextures = Clamp(type->nTextures, 0, KOR_TYPE_MAX_TEXTURES);
    // The cut to 16 bits comes before the limit: 65537 becomes 1, while -1 becomes 65535 and then
    // 200.
    int particles = (int)(uint16_t)type->nParticles;
    type->nParticles = particles > KOR_TYPE_MAX_PARTICLES ? KOR_TYPE_MAX_PARTICLES : particles;
    type->nParticlesTextures = Clamp(type->nParticlesTextures, 0, KOR_TYPE_MAX_PARTICLE_TEXTURES);
    type->nObjectsOnMap = Clamp(type->nObjectsOnMap, 0, KOR_TYPE_MAX_ON_MAP);
}

// Buildings whose weapon is a shot type of this name fire it.
void ArmBuildings(const TerrainObjectType* type) {
    // Only path types 7 and 8 count as shots; for the others the buildings are not examined.
    if (type->nPathType != 7 && type->nPathType != 8) return;
    for (int b = 0; b < g_nBuildings && g_ppBuildings; ++b) {
        Building* building = g_ppBuildings[b];
        // Weapon 0 is treated as no weapon, and the index is checked against the table before it
        // is used.
        if (!building || building->nWeapon <= 0 || building->nWeapon >= g_nWeapons || !g_pWeapons) continue;
        // The flag is only ever set here, so a building stays armed when a later type does not
        // match.
        if (strcmp(g_pWeapons[building->nWeapon].szName, type->szModel) == 0) building->bArmed = 1;
    }
}

// Turns each child's model name into a table index. It needs the complete table, because a child
// may stand later in the file than its parent.
void LinkChildren(TerrainObjects* store) {
    for (int i = 0; i < store->nTypes; ++i) {
        TerrainObjectType* type = store->ppTypes[i];
        type->nChildType = -1;
        if (strcmp(type->szChildObject, "NONE") == 0) continue;
        for (int j = 0; j < store->nTypes; ++j) {
            // The first type with the name wins, disabled or not; a name that no type has leaves
            // the link at -1.
            if (strcmp(store->ppTypes[j]->szModel, type->szChildObject) == 0) {
                type->nChildType = j;
                break;
            }
        }
    }
}

// Collects the blocks in a chain through pNextLoaded, since their number is unknown until the end,
// then moves them into a table of the right size. Variants are not linked here: they stay -1 until
// TerrainObjects_LinkVariants runs.
int LoadTypes(TerrainObjects* store, KorTok* t) {
    TerrainObjects_FreeTypes(store);
    TerrainObjectType* first = nullptr;
    TerrainObjectType* last = nullptr;
    int count = 0;
    char token[kTokenSize];
    // Reading stops at "[END]" or when the words run out, so the end mark may be absent.
    while (KorTok_Word(t, token, sizeof(token)) && strcmp(token, "[END]") != 0) {
        if (strcmp(token, "[OBJECT_BEGIN]") == 0) {
            TerrainObjectType* type = (TerrainObjectType*)malloc(sizeof(TerrainObjectType));
            if (!type) continue;
            // Init also sets pNextLoaded to null, which ends the chain at the newest type.
            TerrainObjectType_Init(type);
            (last ? last->pNextLoaded : first) = type;
            last = type;
            ++count;
        } else if (last) {
            // Words before the first block have no type to go to and are passed over. The result
            // is ignored, so an unknown word is skipped in the same way.
            ReadKeyword(t, token, last);
        }
    }
    // The extra slot keeps the request above zero, so a null result means lack of memory even when
    // the file has no blocks.
    store->ppTypes = (TerrainObjectType**)calloc((size_t)count + 1, sizeof(TerrainObjectType*));
    if (!store->ppTypes) {
        for (TerrainObjectType* type = first; type;) {
            // The next link is read before its record is freed. The store keeps the empty table
            // that TerrainObjects_FreeTypes left.
            TerrainObjectType* next = type->pNextLoaded;
            TerrainObjectType_FreeArrays(type);
            free(type);
            type = next;
        }
        return 1;
    }
    int i = 0;
    for (TerrainObjectType* type = first; type; type = type->pNextLoaded) {
        // Counts are limited once the whole text is read, so the last value given for a keyword is
        // the one held to its bounds.
        ClampCounts(type);
        ArmBuildings(type);
        // Types keep the order of the file, so the first block is type 0. Links between types are
        // such indexes, and reordering the blocks changes them.
        store->ppTypes[i++] = type;
    }
    store->nTypes = count;
    // The chain served only the loading; from here on types are reached through the table.
    for (i = 0; i < count; ++i) store->ppTypes[i]->pNextLoaded = nullptr;
    // Runs after nTypes is set, because it searches the table by that count.
    LinkChildren(store);
    return 1;
}

}  // namespace

int TerrainObjects_LoadTypes(TerrainObjects* store) {
    if (!store) return 0;
    KorTok t;
    // A file that cannot be opened returns before LoadTypes, so the store's table is not touched.
    if (!KorTok_Open(&t, "terrain_objects.inf")) return 0;
    int result = LoadTypes(store, &t);
    KorTok_Close(&t);
    return result;
}

int TerrainObjects_LoadTypesFromText(TerrainObjects* store, const char* text, size_t n) {
    if (!store) return 0;
    KorTok t;
    // Only the source of the words differs from TerrainObjects_LoadTypes; the parsing, limits and
    // links are the same.
    if (!KorTok_FromText(&t, text, n)) return 0;
    int result = LoadTypes(store, &t);
    KorTok_Close(&t);
    return result;
}
