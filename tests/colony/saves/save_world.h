// The fixture of the saved-game tests: the demo data's tables and building types, a
// colony on an N by N map with terrain corners and index lists, a player profile,
// the game and user folders in a temporary folder, and an empty extension registry.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/colony_fixture.h"
#include "colony/harness/colony_harness.h"
#include "colony/profiles/profile.h"
#include "colony/saves/save_file.h"

class SaveWorld : public ColonyDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A map of n by n (corners at height 1.6 times the level, three index lists);
    // false when it cannot be made.
    bool MakeMap(int n);
    // The index of the demo type with that [ID].
    static int ById(int32_t id) { return FindBuildingById(id); }
    static MapTile& At(int row, int col) { return *KorTestColony_Tile(row, col); }
    // A file of the user's "save_game" (or "missions" for kind 1), CR LF read as LF
    // (text files end their lines so on Windows).
    std::string Saved(const std::string& name, int kind = 0) const;
    // Writes text as the user's save of that name.
    void PutSave(const std::string& name, const std::string& text, int kind = 0) const;
    // Frees the objects and the index lists and starts the messages' counts over, as
    // the frame update does before a load.
    void TearDownGame();

    CMyD3DApplication app;
};
