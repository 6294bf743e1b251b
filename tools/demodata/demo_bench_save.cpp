// The benchmark's saved game, "save_game/bench.sav": a finished, working colony over
// the whole of a 254 by 254 map on flat ground. Every three by three block holds one
// building of the demo types in its corner and tubes along its two far sides, so the
// tubes make one network across the map with a junction at every crossing. Written
// in the saved-game format by hand: the keys the game reads, the rest left to it.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/demodata/demodata.h"

namespace {

const int kSize = 254;
const int kCell = 3;
const int kCells = (kSize - 1) / kCell;  // the last tiles of the map stay open sea floor
const int kLevel = 3;                    // ground level of the whole map (1.6 units each)
const float kPlacedDay = 100.0f;
const float kToday = 400.0f;

const int kStraightTube = 1, kJunction = 2;

struct BuildingKind {
    int id;
    int tiles;  // footprint side in tiles
};

// The demo types a colony is made of, in the order of "buildings.inf"; the blocks
// take them in turn.
const BuildingKind kKinds[] = {{3, 1}, {10, 2}, {11, 1}, {12, 1}, {20, 2}, {30, 2}, {40, 2}, {50, 1}};

struct Tile {
    int id = -1;  // building type [ID], -1 empty
    int placement = 0;
    bool origin = false;
    int rotation = 0;
};

struct Instance {
    int id, row, col;
};

struct Colony {
    std::vector<Tile> tiles = std::vector<Tile>((size_t)kSize * kSize);
    std::vector<Instance> instances;
    int placements = 0;

    Tile& At(int row, int col) { return tiles[(size_t)row * kSize + col]; }

    void Place(int id, int row, int col, int side, int rotation) {
        ++placements;
        for (int r = row; r < row + side; ++r)
            for (int c = col; c < col + side; ++c) {
                Tile& t = At(r, c);
                t.id = id;
                t.placement = placements;
                t.origin = r == row && c == col;
                t.rotation = rotation;
            }
        instances.push_back({id, row, col});
    }
};

Colony MakeColony() {
    Colony colony;
    const int nKinds = (int)(sizeof kKinds / sizeof kKinds[0]);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const BuildingKind& kind = kKinds[(i * 3 + j) % nKinds];
            colony.Place(kind.id, i * kCell, j * kCell, kind.tiles, 0);
        }
    // A tube along a row joins its left and right neighbours and lies turned a
    // quarter; one along a column lies as modelled.
    for (int r = 0; r < kCells * kCell; ++r)
        for (int c = 0; c < kCells * kCell; ++c) {
            const bool alongRow = r % kCell == kCell - 1, alongCol = c % kCell == kCell - 1;
            if (alongRow && alongCol)
                colony.Place(kJunction, r, c, 1, 0);
            else if (alongRow || alongCol)
                colony.Place(kStraightTube, r, c, 1, alongRow ? 1 : 0);
        }
    return colony;
}

void Append(std::string& text, const char* format, double value) {
    char buf[64];
    snprintf(buf, sizeof buf, format, value);
    text += buf;
}

// One tile key: its values for every tile, row by row.
template <class Value>
void TileKey(std::string& text, const Colony& colony, const char* key, Value value) {
    text += "\n";
    text += key;
    text += " ";
    for (const Tile& t : colony.tiles) {
        text += std::to_string(value(t));
        text += " ";
    }
}

void TileKeys(std::string& text, const Colony& colony) {
    TileKey(text, colony, "[MAP_OBJEKT]", [](const Tile& t) { return t.origin ? 1 : 0; });
    TileKey(text, colony, "[MAP_ID]", [](const Tile& t) { return t.id; });
    TileKey(text, colony, "[MAP_ID_POSTAVLJENIH]", [](const Tile& t) { return t.placement; });
    TileKey(text, colony, "[MAP_TIP_POLJA]", [](const Tile&) { return kLevel; });
    text += "\n[MAP_VRIJEME_POSTAVLJANJA] ";
    for (const Tile& t : colony.tiles) Append(text, "%.1f ", t.id < 0 ? 0.0 : kPlacedDay);
    // Finished, switched on and working, all in one group.
    TileKey(text, colony, "[MAP_FAZA_IZGRADNJE]", [](const Tile& t) { return t.id < 0 ? 0 : 3; });
    TileKey(text, colony, "[MAP_ID_GRUPE]", [](const Tile& t) { return t.id < 0 ? -1 : 1; });
    TileKey(text, colony, "[MAP_ROTIRAN]", [](const Tile& t) { return t.rotation; });
    TileKey(text, colony, "[MAP_WORKING]", [](const Tile& t) { return t.id < 0 ? 0 : 1; });
    TileKey(text, colony, "[MAP_WORKING_ENABLED]", [](const Tile& t) { return t.id < 0 ? 0 : 1; });
    text += "\n";
}

// The corners' heights, then one index list of every tile's two triangles.
void Terrain(std::string& text) {
    const int side = kSize + 1;
    text += "\n[TOCKE_ZEMLJISTA] " + std::to_string(side * side) + "\n";
    for (int i = 0; i < side * side; ++i) Append(text, "%.3f ", kLevel * 1.6);
    text += "\n";
}

void IndexLists(std::string& text) {
    const int side = kSize + 1;
    text += "\n[INDEXI_ZEMLJISTA] 1\n" + std::to_string(6 * kSize * kSize) + " \n";
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const int a = r * side + c;
            for (int v : {a, a + side, a + side + 1, a, a + side + 1, a + 1}) text += std::to_string(v) + " ";
        }
    text += " \n";
}

void BuildingBlocks(std::string& text, const Colony& colony) {
    std::vector<int> ids = {kStraightTube, kJunction};
    for (const BuildingKind& k : kKinds) ids.push_back(k.id);
    for (int id : ids) {
        std::string list;
        int count = 0;
        for (const Instance& in : colony.instances)
            if (in.id == id) {
                list += std::to_string(in.col) + " " + std::to_string(in.row) + "  ";
                ++count;
            }
        text += "[BUILDING_OBJECT_ID] " + std::to_string(id) + "\n";
        text += "[BUILDING_OBJEKTI_NA_MAPI] " + std::to_string(count) + "\n" + list + "\n";
        text += "[BUILDING_BROJ_AKTIVNIH_OBJEKATA_NA_MAPI] " + std::to_string(count) + "\n";
        text += "[END_BUILDING]\n\n";
    }
}

std::string BenchSave() {
    const Colony colony = MakeColony();
    std::string text = "[SAVE_FORMAT] 2\n";
    // Over the middle of the colony, looking ahead and down as a player would.
    const double middle = kSize * 1.5;
    text += "[CAMERA]";
    for (double v : {middle, 40.0, middle - 45.0, middle, kLevel * 1.6, middle, 0.0}) Append(text, " %f", v);
    text += "\n[MAP_SIZE] " + std::to_string(kSize) + "\n";
    Append(text, "[COLONY_TIME] %f\n", kToday);
    text += "[COLONY_ID_POSTAVLJENIH] " + std::to_string(colony.placements) + "\n[COLONY_ID_GRUPE] 1\n";
    TileKeys(text, colony);
    Terrain(text);
    BuildingBlocks(text, colony);
    IndexLists(text);
    text += "\n";
    Append(text, "[COLONY_GENERAL_DATA] %f ", kToday);
    text += "1000000.000000 \n";
    text += "[GAME_SPEED] 1500.000000 \n";
    text += "\n[END_SAVE_MISSION]";
    return text;
}

}  // namespace

bool Demo_WriteBenchSave(const DemoFolders& folders) {
    // The game finds a save in the user folder, else in its own folder.
    const std::string& root = folders.user.empty() ? folders.game : folders.user;
    return Demo_WriteFile(root, "save_game/bench.sav", BenchSave());
}
