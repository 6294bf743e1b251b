// A game folder and a user folder in a temporary folder, set as the roots, for the
// tests of the data tables; every table loaded in a test is freed after it.
#pragma once

#include "fixtures/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

class ColonyDataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the game folder ("/" separates folders).
    void Game(const std::string& rel, const std::string& text) const;
    // Writes a file into the mod folder mod of the user folder.
    void Mod(const std::string& mod, const std::string& rel, const std::string& text) const;
    // Enables the mods written so far; their number.
    int EnableMods() const;
    // "launch.log" of the user folder with LF line ends; empty when there is none.
    std::string LaunchLog() const;

    KorTestDir dir;
};
