// The waves of five shipped mission scripts name one object where the shipped game,
// through the argument shift of its action queue, sent three or four: their count
// is set to what was sent, so both rule sets send the same waves.
#include <cstdio>
#include <cstring>

#include "colony/messages/text_list.h"
#include "colony/text/text_data.h"

namespace {

// One action to patch: the first three fields locate it, and the type and angle confirm that it is
// the expected one. The angle is kept as text because it is compared as text and also yields the
// new count.
struct WaveRow {
    const char* pszFile;
    const char* pszMessage;
    int nPosition;  // among the message's yes actions, 0 the first
    const char* pszType;
    const char* pszAngle;
};

// A message can have several rows, one for each action: "blank42" of the "ID_mission88.txt" script
// is patched at positions 1 and 2.
const WaveRow kWaves[] = {
    {"ID_mission53.txt", "blank70", 1, "evil-sper", "3.14"},
    {"ID_mission53.txt", "blank80", 1, "evil-sper", "3.14"},
    {"ID_mission53.txt", "blank85", 1, "evil-sper", "3.14"},
    {"ID_mission53.txt", "blank95", 1, "evil-sper", "3.14"},
    {"ID_mission55.txt", "blank92", 1, "evil-sper", "4.71"},
    {"ID_mission56.txt", "blank65", 1, "bigsub", "4.71"},
    {"ID_mission56.txt", "blank96", 1, "bigsub", "4.71"},
    {"ID_mission85.txt", "blank35", 1, "evil-sper", "3.14"},
    {"ID_mission85.txt", "blank90", 1, "evil-sper", "4.71"},
    {"ID_mission88.txt", "blank15", 1, "evil-sper", "4.71"},
    {"ID_mission88.txt", "blank42", 1, "kraken", "3.14"},
    {"ID_mission88.txt", "blank42", 2, "evil-sper", "4.71"},
    {"ID_mission88.txt", "blank55", 1, "evil-sper", "4.71"},
    {"ID_mission88.txt", "blank60", 1, "kraken", "3.14"},
    {"ID_mission88.txt", "blank85", 1, "evil-sper", "4.71"},
    {"ID_mission88.txt", "blank95", 1, "kraken", "3.14"},
    {"ID_mission91.txt", "blank12", 1, "evil-sper", "3.14"},
    {"ID_mission91.txt", "blank17", 1, "evil-sper", "3.14"},
    {"ID_mission91.txt", "blank20", 1, "evil-sper", "3.14"},
    {"ID_mission91.txt", "blank30", 1, "evil-sper", "3.14"},
    {"ID_mission91.txt", "blank35", 2, "kraken", "3.14"},
    {"ID_mission91.txt", "blank35", 3, "evil-sper", "4.71"},
    {"ID_mission91.txt", "blank40", 2, "kraken", "3.14"},
    {"ID_mission91.txt", "blank40", 3, "evil-sper", "4.71"},
    {"ID_mission91.txt", "blank42", 1, "evil-sper", "4.71"},
    {"ID_mission91.txt", "blank45", 1, "evil-sper", "4.71"},
    {"ID_mission91.txt", "blank50", 1, "evil-sper", "4.71"},
    {"ID_mission91.txt", "blank52", 1, "evil-sper", "4.71"},
    {"ID_mission91.txt", "blank70", 1, "kraken", "3.14"},
    {"ID_mission91.txt", "blank82", 1, "evil-sper", "4.71"},
    {"ID_mission91.txt", "blank85", 1, "evil-sper", "4.71"},
    {"ID_mission91.txt", "blank87", 1, "evil-sper", "4.71"},
    {"ID_mission91.txt", "blank94", 1, "kraken", "3.14"},
};

// Returns a pointer into path, just after the last slash or backslash, or path itself when it has
// neither. Both separators count, so mixed paths work.
const char* FileName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            name = p + 1;
    return name;
}

// Null when the list has no entry at that position, which the caller tests before reading the
// action.
TriggerEntry* ActionAt(TriggerEntry* e, int position) {
    for (; e && position > 0; --position)
        e = e->pNext;
    return e;
}

}  // namespace

// Returns how many actions were changed. A second call on the same list changes nothing, because a
// patched count is no longer "1". The script must already be loaded, since the list's messages are
// searched.
int TextList_PatchShippedWaves(TextList* list, const char* path) {
    if (!list || !path)
        return 0;
    const char* name = FileName(path);
    int changed = 0;
    for (const WaveRow& row : kWaves) {
        // The file name is matched without regard to case, the message id below exactly.
        if (!KorText_SameNoCase(row.pszFile, name))
            continue;
        for (int i = 0; i < list->nMessages; ++i) {
            Message* m = list->ppMessages[i];
            // The search goes on after a match, so each message that carries the id is examined.
            if (!m->pszId || strcmp(m->pszId, row.pszMessage) != 0)
                continue;
            TriggerEntry* a = ActionAt(m->pYesActions, row.nPosition);
            // Code 33 is the add-terrain-object action. Its type, count and angle must all equal
            // the expected texts, so an action that differs, even by "3.140" for "3.14" or by an
            // interval after the count, keeps its own count.
            if (a && a->nCode == 33 && strcmp(a->aszArgs[0], row.pszType) == 0 && strcmp(a->aszArgs[1], "1") == 0 &&
                strcmp(a->aszArgs[2], row.pszAngle) == 0) {
                // The count is the whole part of the angle: "3.14" gives 3 and "4.71" gives 4.
                // Only the count argument is rewritten; the angle stays as it was.
                snprintf(a->aszArgs[1], KOR_TRIGGER_ARG, "%d", (int)TriggerArg_Float(row.pszAngle));
                ++changed;
            }
        }
    }
    return changed;
}
