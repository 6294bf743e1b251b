// A game folder and a user folder in a temporary folder, set as the roots, for the
// tests of paths, mods and safe files. Paths handed to the game's calls are built
// in the game's form (backslashes) so the tests run alike on every build.
#pragma once

#include "fixtures/temp_dir.h"
#include "platform/runtime/kor_mods.h"
#include "platform/runtime/kor_path.h"

#include <gtest/gtest.h>

#include <string>

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game"));
        ASSERT_TRUE(dir.MakeDir("user"));
        game = dir.Join("game");
        user = dir.Join("user");
        ASSERT_EQ(KorPath_InitWith(game.c_str(), user.c_str()), 1);
    }
    void TearDown() override { KorMods_Free(); }

    // A name below a root, in the game's form.
    static std::string Under(const std::string& root, std::string rel) {
        for (char& c : rel)
            if (c == '/')
                c = '\\';
        return rel.empty() ? root : root + "\\" + rel;
    }
    std::string Game(const std::string& rel = "") const { return Under(game, rel); }
    std::string User(const std::string& rel = "") const { return Under(user, rel); }

    // Reads a whole file through the game's calls; "<none>" when it does not open.
    static std::string Slurp(FILE* f) {
        if (!f)
            return "<none>";
        std::string s;
        char buf[256];
        size_t n;
        while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
            s.append(buf, n);
        fclose(f);
        return s;
    }

    KorTestDir dir;
    std::string game;  // host form
    std::string user;
};
