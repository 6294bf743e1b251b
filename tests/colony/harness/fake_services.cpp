// Recording stand-ins for the services the colony rules call in other subsystems.
#include "colony/harness/fake_services.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "colony/services/game_services.h"
#include "creatures/store/terrain_objects.h"
#include "ui/menu/menu.h"

KorColonyFakes g_KorFakes;

void KorFakes_Reset(void) { g_KorFakes = KorColonyFakes{}; }

void KorFakes_Note(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_KorFakes.calls.push_back(line);
}

std::vector<std::string> KorFakes_Calls(const char* prefix) {
    std::vector<std::string> found;
    for (const std::string& line : g_KorFakes.calls)
        if (line.compare(0, strlen(prefix), prefix) == 0)
            found.push_back(line);
    return found;
}

int TerrainObjects_UpdateVariants(TerrainObjects* store, int random) {
    (void)store;
    g_KorFakes.variantCalls.push_back(random);
    if (g_KorFakes.variantResults.empty())
        return 0;
    const int result = g_KorFakes.variantResults.front();
    g_KorFakes.variantResults.pop_front();
    return result;
}

void ParticleTextures_Reload(IDirect3DDevice8** ppDevice) { g_KorFakes.reloads.push_back(ppDevice); }

void Menu_ReleaseTextures(CMenu* head, int hiddenOnly) { g_KorFakes.menuReleases.emplace_back(head, hiddenOnly); }


void Game_DestroyRandomBuilding(int32_t id) { g_KorFakes.destroyCalls.push_back(id); }

int Game_StartDisaster(const char* code) {
    g_KorFakes.disasterCalls.push_back(code ? code : "");
    return 1;
}
