// A sea-floor world for one test: temporary game and user folders, the recording
// device, an application object with its start values, and a map that is freed
// again afterwards. Every global the sea floor reads is set back first.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/object/app_object.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"
#include "seafloor/map/map_tile.h"

class SeafloorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A whole new map of n tiles a side, generated at the given clock time (the seed
    // when no fixed seed is set).
    void NewMap(int n, DWORD now = 4242);
    // A grid of n by n tiles at one level with its vertices built, nothing generated.
    void FlatMap(int n, int level);
    // Frees whatever map exists: tiles, deposits, lights, vertices, lists, buffers.
    void FreeMap();
    // The goods table (names) and the treasure table (keys) of the colony.
    void SetGoods(const std::vector<std::string>& names);
    void SetTreasures(const std::vector<std::string>& keys);
    // Building type 0 with the given height (the table holds that one type).
    void SetBuildingType(float height, const char* function = "NONE");
    void PlaceBuilding(int row, int col);

    // Every tile of the map in exactly one land-texture list, each group of six in the
    // order A, B, C, A, C, D.
    ::testing::AssertionResult EveryTileOnce() const;

    MapTile& Tile(int row, int col) { return g_ppMapRows[row][col]; }
    TerrainVertex& Corner(int row, int col) { return app->pTerrainVertices[row * (g_nMapSize + 1) + col]; }
    // The fake buffer behind a device interface.
    static KorFakeVertexBuffer* VB(IDirect3DVertexBuffer8* vb) { return static_cast<KorFakeVertexBuffer*>(vb); }
    static KorFakeIndexBuffer* IB(IDirect3DIndexBuffer8* ib) { return static_cast<KorFakeIndexBuffer*>(ib); }
    // "launch.log" and "exit.log" with their line ends read as "\n" (Windows writes "\r\n").
    std::string LaunchLog() const { return Log("launch.log"); }
    std::string ExitLog() const { return Log("exit.log"); }
    std::string Log(const char* name) const;

    KorTestDir dir;
    KorFakeDevice device;
    std::unique_ptr<CMyD3DApplication> app;

private:
    void FreeTables();
};
