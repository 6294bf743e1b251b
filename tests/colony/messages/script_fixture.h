// The fixture of the script tests: a temporary game folder, a fresh colony (as the
// colony world gives it) and a player profile, with every text list, mission list,
// queue and object the test made freed after it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "colony/colony_fixture.h"
#include "colony/messages/text_list.h"
#include "colony/missions/mission.h"
#include "colony/profiles/profile.h"

class ScriptTest : public ColonyDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the file below the game folder and loads it into list; the result of
    // LoadTextList.
    int Load(TextList* list, const std::string& rel, const std::string& text);
    // The message with that id, failing the test when there is none.
    Message* Find(const TextList* list, const char* id);
    // The list's queue as message ids, head first.
    std::vector<std::string> Queue(const TextList* list) const;
    // The action list as "code|arg1|arg2|arg3", oldest first; the list is emptied.
    std::vector<std::string> TakeActions();
    // An entry as "code|arg1|arg2|arg3"; entries of a list joined by ",".
    static std::string Entry(const TriggerEntry* e);
    // A new, empty file of the test's folder open for writing and reading (text mode,
    // as the saves open theirs); the caller closes it.
    FILE* TempFile();
    static std::string Entries(const TriggerEntry* list);

    TextList list;
    int nTempFiles = 0;
    PlayerProfile profile = {};
};

// The same fixture run under each rule set: the parameter is g_bFixedRules.
class ScriptRules : public ScriptTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override;
};
