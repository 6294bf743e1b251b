// The save code's calls into the message lists: the shown and queued counts of the
// messages travel in saved games as message data blocks.
#include "colony/saves/save_hooks.h"

// The message data blocks are written and read by the message lists; until they
// can, a saved game holds the empty blocks and the reader passes over their values.
void SF_Hook_MessageData(int direction, int kind, FILE* f) {
    (void)direction;
    (void)kind;
    (void)f;
}

void SF_Hook_TextLists(int direction, int list, FILE* f) {
    (void)direction;
    (void)list;
    (void)f;
}
