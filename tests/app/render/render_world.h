// A game frame's world on the recording device: temporary game and user folders, the
// application object's start values, a new map of the default size made on the
// device (its textures made by the test loader), the camera over the map and a
// mixed-processing device whose caps allow every filter and table fog.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/object/app_object.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/temp_dir.h"

class RenderWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The device's log from the first line that begins with from, with the declaration
    // handles written as names, so that frames on remade declarations compare equal.
    std::vector<std::string> Frame(const std::string& from = "Clear") const;
    // Every render state, stage state, transform, light and the material, as text.
    std::string States() const { return StatesOf(device); }
    std::string StatesOf(const KorFakeDevice& d) const;
    // Indices of the first log line at or after start that begins with prefix; -1 none.
    int Find(const std::string& prefix, int start = 0) const;

    KorTestDir dir;
    KorFakeDevice device;
    std::unique_ptr<CMyD3DApplication> app;
    CMyD3DApplication* a = nullptr;
};
