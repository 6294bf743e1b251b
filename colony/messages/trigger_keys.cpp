// The keys by which the script files name triggers, conditions and actions, and the
// reading of their arguments.
#include <cstring>

#include "colony/messages/text_list.h"
#include "colony/text/text_data.h"

namespace {

// List 0 makes a message show once; list 1 leaves its occurrence.
const TriggerKeyRow kTriggerRows[] = {
    {"[TRIGGER_BUILD_AT_LOCATION]", 25, 2, 0},
    {"[TRIGGER_POWER_ON_OFF_BUILDING]", 24, 2, 0},
    {"[TRIGGER_BUILDING_DEMOLISHED]", 23, 2, 0},
    {"[TRIGGER_BUILDING_CLICKED]", 22, 1, 0},
    {"[TRIGGER_TILE_CLICKED]", 21, 2, 0},
    {"[TRIGGER_DAYS_FROM_START]", 29, 1, 0},
    {"[TRIGGER_TIME_FROM_START]", 1, 1, 0},
    {"[TRIGGER_DATE]", 20, 2, 0},
    {"[TRIGGER_AFTER_CONSTRUCTION]", 2, 1, 1},
    {"[TRIGGER_RANDOM]", 3, 1, 1},
    {"[TRIGGER_RESOURCE_POW]", 4, 1, 1},
    {"[TRIGGER_RESOURCE_PEOPLE]", 10, 1, 1},
    {"[TRIGGER_RESOURCE_H2O]", 5, 1, 1},
    {"[TRIGGER_RESOURCE_O2]", 6, 1, 1},
    {"[TRIGGER_AFTER_DISASTER]", 7, 1, 1},
    {"[TRIGGER_AFTER_MESSAGE]", 8, 1, 1},
    {"[TRIGGER_NEW_BUILDING_AVAILABLE]", 9, 1, 1},
};

// The columns are key, code, argument count and list: 2 puts the entry among the conditions, 3
// among the yes or no actions, depending on the context given to TriggerKeys_Apply.
const TriggerKeyRow kActionRows[] = {
    {"[TRIGGER_ACTION_DESTROY_BUILDING]", 27, 1, 3},
    {"[TRIGGER_ACTION_LAUNCH_DISASTER]", 28, 1, 3},
    {"[TRIGGER_ACTION_ADD_TERRAIN_OBJECT]", 33, 3, 3},
    {"[TRIGGER_ACTION_END_OF_SCRIPT]", 34, 0, 3},
    {"[TRIGGER_CONDITION_TIME_FROM_START]", 30, 2, 2},
    {"[TRIGGER_CONDITION_DAYS_FROM_START]", 31, 2, 2},
    {"[TRIGGER_CONDITION_DATE]", 32, 3, 2},
    {"[TRIGGER_CONDITION_BUILDING]", 26, 3, 2},
    {"[TRIGGER_CONDITION_MESSAGE]", 19, 1, 2},
    {"[TRIGGER_CONDITION_PROBABILITY]", 18, 1, 2},
    {"[TRIGGER_CONDITION_POPULATION]", 17, 2, 2},
    {"[TRIGGER_CONDITION_ENVIRONMENT]", 16, 2, 2},
    {"[TRIGGER_CONDITION_ATTRACTION]", 15, 2, 2},
    {"[TRIGGER_CONDITION_MORALE]", 14, 2, 2},
    {"[TRIGGER_CONDITION_O2]", 13, 2, 2},
    {"[TRIGGER_CONDITION_H2O]", 11, 2, 2},
    {"[TRIGGER_CONDITION_POW]", 12, 2, 2},
};

// Must equal the code of the add-terrain-object row above; it selects the entries that may carry
// an interval.
#define KOR_WAVE_CODE 33
#define KOR_INTERVAL_WORD 31  // an interval number of at most 30 characters

bool LineBreakOrBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The optional fourth number of an add-objects action, on the same line: appended to
// the count as ":number" when it is a whole number and the argument keeps its 31
// characters; anything but a number is left for the next read.
void ReadInterval(TriggerEntry* e, KorTok* t) {
    // A line feed is not skipped, so a number that opens the next line is not mistaken for the
    // interval.
    while (t->nPos < t->nSize && (t->pData[t->nPos] == ' ' || t->pData[t->nPos] == '\t' || t->pData[t->nPos] == '\r'))
        ++t->nPos;
    if (t->nPos >= t->nSize)
        return;
    const char c = t->pData[t->nPos];
    // Only a digit or a point starts an interval. A sign or a bracketed key stays unread, with
    // just the blanks before it passed over.
    if (!((c >= '0' && c <= '9') || c == '.'))
        return;
    char number[KOR_INTERVAL_WORD];
    size_t n = 0;
    // Stops one short of the buffer to leave room for the terminator.
    while (t->nPos < t->nSize && n + 1 < sizeof number && !LineBreakOrBlank(t->pData[t->nPos]) &&
           t->pData[t->nPos] != '\0')
        number[n++] = t->pData[t->nPos++];
    number[n] = '\0';
    // Tested after the characters are consumed, so the file position is the same whether or not
    // there is an entry. A word such as "2x" is read and dropped.
    if (!e || !TriggerArg_IsNumber(number))
        return;
    char* count = e->aszArgs[1];
    // A count of "3" with the number "2.5" becomes "3:2.5". TriggerArg_Int still reads 3 from it,
    // as it stops at the colon.
    if (strlen(count) + 1 + n <= KOR_TRIGGER_ARG - 1) {
        strcat(count, ":");
        strcat(count, number);
    }
}

}  // namespace

const TriggerKeyTable g_TriggerKeys = {kTriggerRows, (int)(sizeof kTriggerRows / sizeof kTriggerRows[0])};
const TriggerKeyTable g_ActionKeys = {kActionRows, (int)(sizeof kActionRows / sizeof kActionRows[0])};

// The words are read even when entry is null, so the file moves past the arguments of a key that
// has nowhere to store them.
void TriggerEntry_ReadArgs(TriggerEntry* entry, int n, KorTok* file) {
    for (int i = 0; i < n && i < 3; ++i) {
        char arg[KOR_TRIGGER_ARG];
        // A missing word becomes an empty argument, which TriggerArg_Int and TriggerArg_Float read
        // as 0.
        if (!KorTok_Word(file, arg, sizeof arg))
            arg[0] = '\0';
        if (entry)
            memcpy(entry->aszArgs[i], arg, sizeof arg);
    }
}

// Looks the token up, appends an entry with the row's code to the proper list of the message and
// fills it from the file. Returns 1 for a known key even when nothing could be stored, and 0
// otherwise with the file untouched, so the caller can try the token elsewhere.
int TriggerKeys_Apply(const TriggerKeyTable* table, const char* token, Message* message, int context,
                      KorTok* file) {
    if (!table || !token)
        return 0;
    for (int r = 0; r < table->nRows; ++r) {
        const TriggerKeyRow& row = table->pRows[r];
        if (strcmp(row.pszKey, token) != 0)
            continue;
        TriggerEntry* e = nullptr;
        if (message) {
            // Lists 0 and 1 both hold triggers and differ only in the occurrence set below; any
            // context but KOR_CONTEXT_NO selects the yes actions.
            TriggerEntry** list = row.nList <= 1   ? &message->pTriggers
                                  : row.nList == 2 ? &message->pConditions
                                  : context == KOR_CONTEXT_NO ? &message->pNoActions
                                                              : &message->pYesActions;
            e = TriggerEntry_Append(list, row.nCode);
            if (row.nList == 0)
                message->nOccurrence = 1;
        }
        // The plain arguments come first, because ReadInterval extends the second of them with
        // what follows on the line.
        TriggerEntry_ReadArgs(e, row.nArgs, file);
        if (row.nCode == KOR_WAVE_CODE && file)
            ReadInterval(e, file);
        return 1;
    }
    return 0;
}
