// Variants: types whose model names differ by a trailing "_1" or "_2" stand in for
// each other when the colony's moods change.
#include <cstdio>
#include <cstring>

#include "creatures/types/object_types.h"

void TerrainObjects_LinkVariants(TerrainObjects* store) {
    if (!store) return;
    for (int i = 0; i < store->nTypes; ++i) {
        TerrainObjectType* type = store->ppTypes[i];
        // Links are reset before the disabled test, so the function can be run again after types
        // change and disabled types end up without variants.
        type->nVariant1 = -1;
        type->nVariant2 = -1;
        if (type->bDisabled) continue;
        const char* model = type->szModel;
        size_t n = strlen(model);
        char a[80], b[80];
        // At least three characters are required, so that a name remains once the suffix is cut.
        if (n >= 3 && model[n - 2] == '_' && (model[n - 1] == '1' || model[n - 1] == '2')) {
            snprintf(a, sizeof(a), "%.*s", (int)(n - 2), model);
            // For "shark_1" the two names sought are "shark" and "shark_2"; for plain "shark" they
            // are "shark_1" and "shark_2".
            snprintf(b, sizeof(b), "%.*s%c", (int)(n - 1), model, model[n - 1] == '1' ? '2' : '1');
        } else {
            snprintf(a, sizeof(a), "%s_1", model);
            snprintf(b, sizeof(b), "%s_2", model);
        }
        int found = 0;
        // Table order decides which link is filled: matches at 4 and 9 give nVariant1 = 4 and
        // nVariant2 = 9.
        for (int j = 0; j < store->nTypes && found < 2; ++j) {
            const TerrainObjectType* other = store->ppTypes[j];
            if (j == i || other->bDisabled) continue;
            if (strcmp(other->szModel, a) != 0 && strcmp(other->szModel, b) != 0) continue;
            (found++ == 0 ? type->nVariant1 : type->nVariant2) = j;
        }
    }
}
