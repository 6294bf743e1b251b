// The reader of "buildings.inf" and the mods' "buildings.add.txt": one record per
// "[OBJECT_START]", each key setting one field of the record it follows.
#include "colony/buildings/building.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "colony/disasters/disaster.h"
#include "colony/tables/type_tables.h"
#include "colony/text/text_data.h"

namespace {

// Turns the words of a building file into records. LoadBuildingTypes_Parse holds a current record,
// replaced at each object start, and sends simple keys through a table to ReadValue, while lists,
// blocks and names looked up elsewhere have their own readers. The readers take their values from
// the same KorTok, so the loop goes on with the word after them. Weapon, personnel and disaster
// names are matched against other tables, which must be filled before parsing, since a name not
// found there is dropped.
#define KOR_BUILDING_WORD 256  // words of at most 255 bytes

// The first five kinds store at the key's offset. Cost, BuildDays and ServiceLife ignore the
// offset and set a base field and its current field together.
enum class Kind { Int, Float, Flag, Word, Float3, Cost, BuildDays, ServiceLife };

struct ValueKey {
    const char* word;
    Kind kind;
    size_t offset;  // of the field in Building
    size_t size;    // of a word field
};

// Offset and size come from the field itself, so a word's limit follows its array:
// "[PRE_REQ_RESEARCH_TYPE]" gets 64 bytes.
#define KEY(word, kind, field) {word, Kind::kind, offsetof(Building, field), sizeof(Building::field)}

// The kind of a row must fit the type of its field, because ReadValue casts the address without
// checking: Int writes four bytes, Flag one.
const ValueKey kValueKeys[] = {
    KEY("[ID]", Int, lId),
    KEY("[MODEL_NAME]", Word, szModel),
    KEY("[GROUP]", Int, nGroup),
    KEY("[COST]", Cost, fCost),
    KEY("[BUILD_TIME]", BuildDays, lBuildDays),
    KEY("[SERVICE_LIFE]", ServiceLife, lServiceLife),
    KEY("[COST_DEMOLISH_BEFORE]", Float, fDemolishBefore),
    KEY("[COST_DEMOLISH_AFTER]", Float, fDemolishAfter),
    KEY("[DEMOLISH_PENALTY_COST]", Float, fDemolishPenaltyCost),
    KEY("[DEMOLISH_PENALTY_MORALE]", Int, lDemolishPenaltyMorale),
    KEY("[DEMOLISH_PENALTY_ATTRACTION]", Int, lDemolishPenaltyAttraction),
    KEY("[DEMOLISH_PENALTY_ENVIRONMENT]", Int, lDemolishPenaltyEnvironment),
    KEY("[ENABLE_FOR_AUTOMAP]", Flag, bAutomap),
    KEY("[PLAYER_BUILDABLE]", Flag, bPlayerBuildable),
    KEY("[ABILITY_TO_BUILD_OVER]", Flag, bBuildOver),
    KEY("[ABILITY_TO_TERRAFORM]", Flag, bTerraform),
    KEY("[PRE_REQ_ELASPED_MONTHS]", Int, lReqMonths),
    KEY("[PRE_REQ_POPULATION]", Int, lReqPopulation),
    KEY("[PRE_REQ_RESEARCH_TYPE]", Word, szReqResearch),
    KEY("[RESOURCE_REQ_PEOPLE]", Int, lNeedPeople),
    KEY("[RESOURCE_REQ_ELECTRICITY]", Int, lNeedPower),
    KEY("[RESOURCE_REQ_WATER]", Int, lNeedWater),
    KEY("[RESOURCE_REQ_OXYGEN]", Int, lNeedOxygen),
    KEY("[RESOURCE_REQ_PRIORITY]", Int, nPriority),
    KEY("[FUNCTION_CODE]", Word, szFunction),
    KEY("[CHILD_OBJECT]", Word, szChildObject),
    KEY("[EFFECT_MORALE]", Int, lEffectMorale),
    KEY("[EFFECT_ATTRACTION]", Int, lEffectAttraction),
    KEY("[EFFECT_ENVIRONMENT]", Int, lEffectEnvironment),
    KEY("[ENEMY]", Int, bEnemy),
    KEY("[TARGET_FOR_ENEMIES]", Int, bEnemyTarget),
    KEY("[WALK_THROUGH]", Int, bWalkThrough),
    KEY("[CHILD_START]", Float3, vChildStart),
    KEY("[CHILD_END]", Float3, vChildEnd),
};

#undef KEY

template <class T>
T* FieldOf(Building* b, size_t offset) {
    // The cast to char* makes the offset count bytes rather than whole records.
    return reinterpret_cast<T*>(reinterpret_cast<char*>(b) + offset);
}

void ReadValue(KorTok* t, Building* b, const ValueKey& key) {
    int32_t v;
    switch (key.kind) {
    case Kind::Int: KorTok_Int(t, FieldOf<int32_t>(b, key.offset)); break;
    case Kind::Float: KorTok_Float(t, FieldOf<float>(b, key.offset)); break;
    case Kind::Flag:
        // Read into a 32-bit local first, since writing an int straight into the one-byte field
        // would overwrite its neighbours. Only the low byte is kept.
        if (KorTok_Int(t, &v))
            *FieldOf<uint8_t>(b, key.offset) = static_cast<uint8_t>(v);
        break;
    case Kind::Word: ld_tok(t, FieldOf<char>(b, key.offset), key.size, ""); break;
    case Kind::Float3:
        for (int i = 0; i < 3; ++i)
            KorTok_Float(t, FieldOf<float>(b, key.offset) + i);
        break;
    case Kind::Cost:
        // The current cost starts equal to the base cost; the two cases below treat their pairs
        // the same way.
        if (KorTok_Float(t, &b->fBaseCost))
            b->fCost = b->fBaseCost;
        break;
    case Kind::BuildDays:
        if (KorTok_Int(t, &b->lBaseBuildDays))
            b->lBuildDays = b->lBaseBuildDays;
        break;
    case Kind::ServiceLife:
        if (KorTok_Int(t, &b->lBaseServiceLife))
            b->lServiceLife = b->lBaseServiceLife;
        break;
    }
}

// Appends ids up to -1 or an unreadable word.
void ReadPrerequisites(KorTok* t, Building* b) {
    int32_t id;
    while (KorTok_Int(t, &id) && id != -1) {
        // The result goes into a temporary so that a failed realloc keeps the old list. The id is
        // then dropped but reading goes on, so the ids left are not mistaken for keys. "5 7 -1"
        // adds two entries, and a repeated key adds to the same list.
        void* grown = realloc(b->plReqBuildings, sizeof(int32_t) * (static_cast<size_t>(b->nReqBuildings) + 1));
        if (!grown)
            continue;
        b->plReqBuildings = static_cast<int32_t*>(grown);
        b->plReqBuildings[b->nReqBuildings++] = id;
    }
}

// A block of "name value" pairs with one value per entry of a type table: the array
// is made anew (zeroed), and each word naming an entry is followed by its value.
template <class NameAt>
void ReadPerType(KorTok* t, int** values, int* count, int n, NameAt nameAt, const char* endKeyword) {
    // Freed first, so a repeated block replaces the earlier values instead of leaking them.
    free(*values);
    *values = n > 0 ? static_cast<int*>(calloc(static_cast<size_t>(n), sizeof(int))) : nullptr;
    *count = *values ? n : 0;
    char w[128];
    for (;;) {
        // The end keyword is also the fallback word, so a file that stops inside the block still
        // ends the loop.
        ld_tok(t, w, sizeof w, endKeyword);
        if (strcmp(w, endKeyword) == 0)
            break;
        // With a count of 0 nothing matches, yet the words are still consumed up to the end
        // keyword. After an unknown name, its value is read as a name too and normally matches
        // nothing.
        for (int i = 0; i < *count; ++i) {
            if (strcmp(w, nameAt(i)) == 0) {
                KorTok_Int(t, &(*values)[i]);
                break;
            }
        }
    }
}

// Passes the record's array, its count and the token stream to Modifier_Append at each
// "[MODIFIER_BEGIN]"; other words in the block are passed over.
void ReadModifiers(KorTok* t, Building* b) {
    char w[KOR_BUILDING_WORD];
    for (;;) {
        ld_tok(t, w, sizeof w, "[MODIFIERS_END]");
        if (strcmp(w, "[MODIFIERS_END]") == 0)
            break;
        if (strcmp(w, "[MODIFIER_BEGIN]") == 0)
            Modifier_Append(&b->pModifiers, &b->nModifiers, t);
    }
}

// Stores the position of the weapon with exactly this name, letter case included; without a match
// nWeapon keeps its value.
void ReadWeapon(KorTok* t, Building* b) {
    char name[128];
    ld_tok(t, name, sizeof name, "");
    for (int i = 0; i < g_nWeapons && g_pWeapons; ++i) {
        if (strcmp(g_pWeapons[i].szName, name) == 0) {
            b->nWeapon = i;
            return;
        }
    }
}

// Both allocations must succeed before the table changes, so a failure leaves the pointer, the
// count and the existing records as they were.
Building* AppendRecord(void) {
    Building* b = static_cast<Building*>(malloc(sizeof(Building)));
    if (!b)
        return nullptr;
    void* grown = realloc(g_ppBuildings, sizeof(Building*) * (static_cast<size_t>(g_nBuildings) + 1));
    if (!grown) {
        free(b);
        return nullptr;
    }
    Building_Init(b);
    g_ppBuildings = static_cast<Building**>(grown);
    g_ppBuildings[g_nBuildings++] = b;
    return b;
}

}  // namespace

int LoadBuildingTypes_Parse(KorTok* file, int modMode, int firstNew) {
    (void)modMode;
    (void)firstNew;
    // Only records this file starts take its keys.
    Building* b = nullptr;
    char w[KOR_BUILDING_WORD];
    for (;;) {
        ld_tok(file, w, sizeof w, "[END]");
        if (strcmp(w, "[END]") == 0)
            break;
        if (strcmp(w, "[OBJECT_START]") == 0) {
            // After a failed allocation b is null, so this object's keys are passed over instead
            // of landing in the previous record.
            b = AppendRecord();
            continue;
        }
        if (!b)
            continue;
        if (strcmp(w, "[OBJECT_NAME]") == 0) {
            KorTok_Gather(file, b->szName, sizeof b->szName, "[OBJECT_NAME_END]", KOR_BUILDING_WORD, nullptr);
            size_t n = strlen(b->szName);
            // Drops one trailing blank, so "Dome " becomes "Dome"; testing n first keeps an empty
            // name from being indexed at -1.
            if (n && b->szName[n - 1] == ' ')
                b->szName[n - 1] = '\0';
        } else if (strcmp(w, "[PRE_REQ_BUILDINGS]") == 0) {
            ReadPrerequisites(file, b);
        } else if (strcmp(w, "[WEAPON]") == 0) {
            ReadWeapon(file, b);
        } else if (strcmp(w, "[PERSONEL_PRODUCED]") == 0) {
            ReadPerType(file, &b->plPersonnel, &b->nPersonnel, g_nPersonnelTypes,
                        [](int i) { return g_pPersonnel[i].szName; }, "[PERSONEL_PRODUCED_END]");
        } else if (strcmp(w, "[DISASTERS_MODIFIER]") == 0) {
            ReadPerType(file, &b->pnDisasterMods, &b->nDisasterMods, g_DisasterTypes.nTypes,
                        [](int i) { return g_DisasterTypes.ppTypes[i]->szName; }, "[DISASTERS_MODIFIER_END]");
        } else if (strcmp(w, "[MODIFIERS]") == 0) {
            ReadModifiers(file, b);
        } else {
            // Reached only by words without a reader of their own. A word in no row is ignored,
            // and the loop goes on with the next word.
            for (const ValueKey& key : kValueKeys) {
                if (strcmp(w, key.word) == 0) {
                    ReadValue(file, b, key);
                    break;
                }
            }
        }
    }
    return 0;
}
