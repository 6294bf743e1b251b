// Telling the scripts which building types have become available.
#include "colony/buildings/building.h"
#include "colony/calendar/calendar.h"
#include "colony/messages/text_list.h"
#include "colony/placing/placing.h"

// Walks the type table and uses bAvailable as the memory of what was announced: a type is posted
// only while its flag is clear and App_CanBuild accepts its index, so repeated calls stay quiet.
void AnnounceNewBuildings(CMyD3DApplication* app) {
    (void)app;
    bool any = false;
    for (int i = 0; g_ppBuildings && i < g_nBuildings; ++i) {
        Building* b = g_ppBuildings[i];
        if (!b || b->bAvailable || !App_CanBuild(i))
            continue;
        b->bAvailable = 1;
        MessageList_Add(&g_MessageList, 9, b->szModel, "", "", 0);
        any = true;
    }
    if (any)
        MessageList_Add(&g_MessageList, 9, "ALL", "", "", 0);
}
