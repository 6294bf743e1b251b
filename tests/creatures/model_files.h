// Model fixtures for the object tests: binary X files and texture files in the game
// folder's "scene_graphics", and texture loaders in the application's services that
// make a small texture on the test's device for every file present (noting the names
// and colour keys asked for) and nothing for a missing one.
#pragma once

#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "tools/writers/xfile_writer.h"

struct KorModelFiles {
    // Installs the loaders; the files go below dir's "game/scene_graphics".
    explicit KorModelFiles(const KorTestDir& dir);
    // Puts the application's services back to their defaults.
    ~KorModelFiles();
    KorModelFiles(const KorModelFiles&) = delete;
    KorModelFiles& operator=(const KorModelFiles&) = delete;

    // Writes the mesh as the X file name (".x" included).
    void Mesh(const std::string& name, const XMesh& mesh) const;
    // A box from (0, 0, 0) to (x, y, z).
    void Box(const std::string& name, float x, float y, float z) const;
    // A texture file (its contents do not matter to the stand-in loader).
    void Texture(const std::string& name) const;

    const KorTestDir& m_dir;
};

// The texture files loaded since the last Forget, in order, with " key" after those
// loaded with a colour key.
extern std::vector<std::string> g_KorModelTextures;
// Text drawn through the services (the loading screen), one entry a call.
extern std::vector<std::string> g_KorModelTexts;

// A box mesh from (0, 0, 0) to (x, y, z): 8 corners, 6 quads.
XMesh KorModel_Box(float x, float y, float z);
