// The camera over a small flat map for one test: the controls and view settings
// registered with their defaults, an application object on the recording device, the
// fake clock for the frame times, and every global the camera reads set back first.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/object/app_object.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_d3d8.h"

class CameraWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A flat map of n tiles a side at one level (no vertices), replacing any other.
    void FlatMap(int n, int level);
    // Building type 0 with the given height, standing on tile (row, col).
    void PlaceBuilding(int row, int col, float height);
    // Eye and look-at at heading 0, the look-at 0.866 ahead along +z and 0.5 lower.
    void Place(float x, float y, float z);
    // One frame of the camera in a running game, ms after the last: the clock moves
    // on, held values decay once per tick as the frame update lets them, then the
    // keys (or the top view) and the coasting run, and the input is cleared.
    void Frame(uint32_t ms = 16, int ticks = 1);
    // Holds or lets go the bound key of index 0..16 of g_anKorKey.
    void Hold(int keyIndex, bool down = true);
    bool Finite() const;

    KorFakeClock clock;
    KorFakeDevice device;
    std::unique_ptr<CMyD3DApplication> app;
};
