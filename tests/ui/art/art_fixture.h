// A world for the menu art: a temporary game folder with the demo set's art bitmaps,
// the recording device and the menus' quad buffer; the art released afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"

class ArtTest : public ::testing::Test {
public:
    // The pixels of a fake texture's first level.
    static std::vector<uint32_t> Pixels(IDirect3DTexture8* texture, int* width = nullptr);
    // The quad the last draw took from the quad buffer: x0, y0, x1, y1 of its corners
    // (the half-pixel shift undone) and its texture corners.
    std::vector<float> LastQuad() const;

protected:
    void SetUp() override;
    void TearDown() override;

    KorTestDir dir;
    KorFakeDevice device;
    IDirect3DDevice8* pDevice = &device;
};
