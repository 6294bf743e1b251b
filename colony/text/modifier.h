// A named effect used by the effects table, building types, research, characters and
// messages. A list of them is an array plus a count beside it, owned by its holder.
#pragma once

#include <cstdint>

struct KorTok;

struct Modifier {
    char szTitle[65];  // shown title from "effects.inf"; empty when none
    char szName[66];   // the effect's name; "NONE" by default; "_..." hidden
    float fValue;
    int32_t lTarget;   // building type id it applies to, -1 the whole colony
    int32_t nMode;     // 0 absolute, 1 percent
};

// --- modifier.cpp ---
// The defaults: name "NONE", empty title, value 0, target -1, mode 0.
void Modifier_Init(Modifier* m);
// Grows the list (malloc'd, *count entries) by one entry and reads it from the file:
// its name (one word of at most 65 bytes, empty when none), then value, mode and
// target, each keeping its default when it cannot be read (the unread word stays for
// the next read). The title is the first effect's of the same name (case counts).
// Out of memory: the entry is read and dropped, the list unchanged.
void Modifier_Append(Modifier** list, int* count, KorTok* file);
