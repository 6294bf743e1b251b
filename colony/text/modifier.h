// A named effect used by the effects table, building types, research, characters and
// messages. A list of them is an array plus a count beside it, owned by its holder.
#pragma once

#include <cstdint>

struct Modifier {
    char szTitle[65];  // shown title from "effects.inf"; empty when none
    char szName[66];   // the effect's name; "NONE" by default; "_..." hidden
    float fValue;
    int32_t lTarget;   // building type id it applies to, -1 the whole colony
    int32_t nMode;     // 0 absolute, 1 percent
};
