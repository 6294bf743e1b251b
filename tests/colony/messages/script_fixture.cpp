// The script tests' fixture.
#include "colony/messages/script_fixture.h"

#include <cstdlib>
#include <cstring>

#include "app/object/app_globals.h"
#include "colony/harness/colony_harness.h"
#include "colony/harness/fake_services.h"
#include "creatures/store/terrain_objects.h"
#include "creatures/types/object_types.h"
#include "platform/runtime/kor_runtime.h"

namespace {

// The fixture builds a colony, an empty text list, a player profile and an object store before
// each test, and afterwards frees what the script loaders and queues allocated. Since much of this
// lives in globals, TearDown must also put those back, or one test would see the leftovers of
// another. The helpers between the two write scripts into the game folder, load them and turn
// queues and entries into strings.
void FreeStore(void) {
    TerrainObjects_DeleteAll(&g_TerrainObjects);
    TerrainObjects_FreeTypes(&g_TerrainObjects);
    free(g_TerrainObjects.apLists);
    g_TerrainObjects = TerrainObjects{};
}

}  // namespace

void ScriptTest::SetUp() {
    ColonyDataTest::SetUp();
    KorTestColony_Begin();
    KorFakes_Reset();
    TextList_TextList(&list);
    // The name carries an underscore on purpose, as the text tests expect it to appear as "Ada
    // Marlow".
    snprintf(profile.szName, sizeof profile.szName, "%s", "Ada_Marlow");
    g_pPlayerProfile = &profile;
    TerrainObjects_Construct(&g_TerrainObjects);
}

void ScriptTest::TearDown() {
    TextList_Clear(&list);
    for (TextList* l : {&g_Advisors, &g_SpecialRequests, static_cast<TextList*>(&g_SpecialComments)})
        TextList_Clear(l);
    MissionList_Free(&g_MissionList);
    MissionList_Free(&g_SandboxList);
    TriggerQueue_Free(&g_MessageList);
    FreeStore();
    // The profile is a member of the fixture, so the global pointer would dangle once the test
    // object is gone.
    g_pPlayerProfile = nullptr;
    g_nMissionWarnings = g_nCheatCodeMoney = g_nCheatCodeDisasters = 0;
    KorTestColony_End();
    KorFakes_Reset();
    ColonyDataTest::TearDown();
}

void ScriptRules::SetUp() {
    ScriptTest::SetUp();
    // The parameter is set after the base set-up, so nothing done there can override the chosen
    // rule set.
    g_bFixedRules = GetParam();
}

int ScriptTest::Load(TextList* l, const std::string& rel, const std::string& text) {
    Game(rel, text);
    return LoadTextList(l, rel.c_str());
}

// After a failed search the caller gets a static blank message instead of null, so its next field
// access does not crash the run. It is blanked again on each miss, in case a test wrote to it.
Message* ScriptTest::Find(const TextList* l, const char* id) {
    for (int i = 0; i < l->nMessages; ++i)
        if (l->ppMessages[i]->pszId && strcmp(l->ppMessages[i]->pszId, id) == 0)
            return l->ppMessages[i];
    ADD_FAILURE() << "no message " << id;
    static Message none;
    none = Message{};
    return &none;
}

std::vector<std::string> ScriptTest::Queue(const TextList* l) const {
    std::vector<std::string> ids;
    const MessageQueueNode* prev = nullptr;
    for (const MessageQueueNode* n = l->pQueue; n; prev = n, n = n->pNext) {
        // Each walk also checks the back links, so any test that reads the queue notices a node
        // that was inserted or removed with only one link set.
        EXPECT_EQ(n->pPrev, prev) << "back link of node " << ids.size();
        ids.push_back(l->ppMessages[n->nMessage]->pszId);
    }
    return ids;
}

std::string ScriptTest::Entry(const TriggerEntry* e) {
    return std::to_string(e->nCode) + "|" + e->aszArgs[0] + "|" + e->aszArgs[1] + "|" + e->aszArgs[2];
}

std::string ScriptTest::Entries(const TriggerEntry* e) {
    std::string out;
    for (; e; e = e->pNext)
        out += (out.empty() ? "" : ",") + Entry(e);
    return out;
}

std::vector<std::string> ScriptTest::TakeActions() {
    std::vector<std::string> out;
    for (const TriggerEntry* e = g_MessageList.pActions; e; e = e->pNext)
        out.push_back(Entry(e));
    TriggerEntry_FreeList(&g_MessageList.pActions);
    return out;
}

FILE* ScriptTest::TempFile() {
    // The counter gives each file of a test its own name, so a block written earlier is not
    // overwritten by the next one.
    const std::string name = dir.Join("block" + std::to_string(++nTempFiles) + ".txt");
    FILE* f = fopen(name.c_str(), "w+");
    EXPECT_NE(f, nullptr) << name;
    return f;
}
