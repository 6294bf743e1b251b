// "personel_type.inf": the kinds of personnel the colony employs.
#include "colony/tables/tables_local.h"

#include <algorithm>
#include <cstring>

namespace {

// The last plain word of a record is its name.
void ReadName(PersonnelType* kind, const char* word, KorTok*) {
    if (strcmp(word, "[BEGIN]") == 0)
        return;
    size_t n = strnlen(word, sizeof kind->szName - 1);
    memcpy(kind->szName, word, n);
    kind->szName[n] = '\0';
}

}  // namespace

int TypeTables_LoadPersonnel(void) {
    g_nPersonnelTypes = std::max(0, Table_Load(&g_pPersonnel, "personel_type.inf", "[PERSONEL_TYPE]",
                                               Table_NoInit<PersonnelType>, Table_NoValues<PersonnelType>, ReadName));
    return g_nPersonnelTypes;
}
