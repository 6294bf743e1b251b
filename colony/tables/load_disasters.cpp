// "disasters.inf": the disaster types, their codes and names.
#include "colony/disasters/disaster.h"
#include "colony/tables/tables_local.h"

namespace {

// Both passes read words of at most 255 bytes.
const size_t kWord = 256;

// The reader below sets only code and name, so this duration stays on each type loaded.
void InitDisaster(DisasterType* d) { d->fDuration = 16000.0f; }

void ReadDisaster(DisasterType* d, KorTok* t) {
    ld_tok(t, d->szCode, sizeof d->szCode, "");
    ld_tok(t, d->szName, sizeof d->szName, "");
}

}  // namespace

void DisasterList_FreeTypes(DisasterList* list) {
    if (!list)
        return;
    // The entries are separate allocations, so they go before the array that points to them.
    for (int i = 0; i < list->nTypes && list->ppTypes; ++i)
        free(list->ppTypes[i]);
    free(list->ppTypes);
    list->ppTypes = nullptr;
    list->nTypes = 0;
}

int DisasterList_Load(DisasterList* list) {
    if (!list)
        return 0;
    // The old types are released before reading, so a failed load leaves the list empty.
    DisasterList_FreeTypes(list);
    DisasterType* read = nullptr;
    int count = Table_Load(&read, "disasters.inf", "[DISASTER]", InitDisaster, ReadDisaster,
                           Table_NoKeys<DisasterType>, kWord, kWord);
    if (count < 0)
        return 0;
    // The list holds one allocation per type.
    DisasterType** types = Table_Alloc<DisasterType*>(count);
    int made = 0;
    // Running out of memory ends the copying but keeps the types made so far.
    for (; types && made < count; ++made) {
        types[made] = static_cast<DisasterType*>(malloc(sizeof(DisasterType)));
        if (!types[made])
            break;
        *types[made] = read[made];
    }
    // Each record was copied whole, so the block they were read into can go.
    free(read);
    if (!made) {
        free(types);
        types = nullptr;
    }
    list->ppTypes = types;
    list->nTypes = made;
    // Answers 1 once the table was read, even when it held no types.
    return 1;
}
