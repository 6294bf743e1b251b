// The application object: its defaults, the point transform, the media lookup, the
// final clean-up's order in "exit.log" and freeing a map twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/fonts/d3d_font.h"
#include "app/framework/framework.h"
#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "colony/buildings/building.h"
#include "colony/economy/colony.h"
#include "colony/profiles/profile.h"
#include "creatures/particles/particles.h"
#include "fixtures/d3d_app_env.h"
#include "platform/d3dx/d3dx_math.h"
#include "seafloor/camera/camera.h"

namespace {

// Every expected line appears in the text, in this order.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& lines) {
    // The search goes on behind the last match, so an expected text cannot match the same
    // characters twice and an out-of-order one is reported as missing. Other text may stand
    // between two entries, but within one entry the match is exact.
    size_t at = 0;
    for (const std::string& line : lines) {
        size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\nin:\n" << text;
        at = found + line.size();
    }
}

struct TransformCase {
    const char* name;
    float m[16];
    float in[3];
    HRESULT result;
    float out[3];
};

// Points are row vectors, so the translation sits in elements 12 to 14 and w comes from element
// 15. With w = 2 the point (2, 4, 6) becomes (1, 2, 3). A w of 1e-7 is refused just like 0, and
// the 9s in those rows are the starting values of the output, which a refusal must leave alone.
const TransformCase kTransforms[] = {
    {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 2, 3}, S_OK, {1, 2, 3}},
    {"translation", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}, {1, 2, 3}, S_OK, {6, 8, 10}},
    {"w_divides", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2}, {2, 4, 6}, S_OK, {1, 2, 3}},
    {"w_zero", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {1, 2, 3}, E_INVALIDARG, {9, 9, 9}},
    {"w_tiny", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1e-7f}, {1, 2, 3}, E_INVALIDARG, {9, 9, 9}},
};

TEST(KorAppTransform, PointsThroughAMatrixAndRefusedWithoutW) {
    for (const TransformCase& c : kTransforms) {
        SCOPED_TRACE(c.name);
        D3DMATRIX m;
        memcpy(&m, c.m, sizeof m);
        D3DXVECTOR3 in(c.in[0], c.in[1], c.in[2]), out(9, 9, 9), out2(9, 9, 9);
        EXPECT_EQ(D3DUtil_TransformCoord(&out, &in, &m), c.result);
        // The second function reports the same outcome as 1 or 0 in place of an HRESULT, and it
        // refuses the same points in spite of its name.
        EXPECT_EQ(D3DUtil_TransformCoordNoCheck(&out2, &in, &m), c.result == S_OK ? 1 : 0);
        EXPECT_FLOAT_EQ(out.x, c.out[0]);
        EXPECT_FLOAT_EQ(out.y, c.out[1]);
        EXPECT_FLOAT_EQ(out.z, c.out[2]);
        EXPECT_FLOAT_EQ(out2.z, c.out[2]);
    }
    D3DXVECTOR3 v(1, 1, 1);
    EXPECT_EQ(D3DUtil_TransformCoord(&v, &v, nullptr), E_INVALIDARG);
}

TEST(KorAppStrings, CopiesWholeOrCountedAndIgnoresNull) {
    char out[16] = "xxxxxxxxxxxxxxx";
    EXPECT_STREQ(DXUtil_ConvertAnsiStringToGeneric(out, "abcdef", -1), "abcdef");
    EXPECT_STREQ(out, "abcdef");
    // The buffer still holds "abcdef" here, so without a terminator after the third letter the
    // result would read "uvwdef".
    DXUtil_ConvertAnsiStringToGeneric(out, "uvwxyz", 3);
    EXPECT_STREQ(out, "uvw");
    // With no destination the source text itself is returned, so the result can be used either
    // way.
    EXPECT_EQ(DXUtil_ConvertAnsiStringToGeneric(nullptr, "abc", -1), std::string("abc"));
}

// The application is a plain structure with separate construct and clean-up functions, so its
// memory comes zeroed from calloc and goes back through free, never delete. TearDown cleans up
// before the base fixture takes its environment down. A test may already have called the clean-up
// itself, so a second call has to find nothing left to do.
class KorAppObject : public KorD3DAppTest {
protected:
    void SetUp() override {
        KorD3DAppTest::SetUp();
        object.reset(static_cast<CMyD3DApplication*>(calloc(1, sizeof(CMyD3DApplication))));
        CMyD3DApplication_Construct(object.get());
    }
    void TearDown() override {
        CMyD3DApplication_FinalCleanup(object.get());
        object.reset();
        g_pD3DApp = nullptr;  // the construction made the object the window's
        KorD3DAppTest::TearDown();
    }
    struct Free {
        void operator()(CMyD3DApplication* p) const { free(p); }
    };
    std::unique_ptr<CMyD3DApplication, Free> object;
};

TEST_F(KorAppObject, ConstructionGivesTheGameItsStartingState) {
    CMyD3DApplication* a = object.get();
    EXPECT_EQ(a->pVtbl, &g_vtblCMyD3DApplication);
    EXPECT_STREQ(a->pszWindowTitle, "Game");
    EXPECT_EQ(a->bActive, 1);
    EXPECT_EQ(a->bReady, 1);
    EXPECT_EQ(a->bFrameMoving, 1);
    EXPECT_EQ(a->bUseDepthBuffer, 1);
    EXPECT_EQ(a->dwCreationWidth, 800u);
    EXPECT_EQ(a->dwCreationHeight, 600u);
    EXPECT_EQ(a->nScreenBpp, 16);
    // The mouse starts in the middle of the 800 by 600 window.
    EXPECT_EQ(a->nMouseX, 400);
    EXPECT_EQ(a->nMouseY, 300);
    ASSERT_NE(a->pFont, nullptr);
    EXPECT_STREQ(a->pFont->szFace, "Arial");
    EXPECT_EQ(a->pFont->dwPoints, 10u);
    ASSERT_NE(a->pFontNarrow, nullptr);
    EXPECT_STREQ(a->pFontNarrow->szFace, "Arial Narrow");
    ASSERT_NE(a->pParticles, nullptr);
    EXPECT_EQ(a->pParticles->nKind, 6);
    EXPECT_EQ(a->nTerrainVertices, 3844);
    EXPECT_EQ(a->poolManaged, D3DPOOL_MANAGED);
    EXPECT_EQ(a->poolOverlay, D3DPOOL_SYSTEMMEM);
    EXPECT_FLOAT_EQ(g_fCamera0, 91.5f);
    EXPECT_FLOAT_EQ(g_fCamera5, 0.9f * 61 + 0.866f);
    ASSERT_NE(g_pLoans, nullptr);
    EXPECT_FLOAT_EQ(g_pLoans[3].fMaxAmount, 200000.0f);
    ASSERT_NE(g_pPlayerProfile, nullptr);
    EXPECT_STREQ(g_pPlayerProfile->szName, "Player");
    EXPECT_EQ(CMyD3DApplication_LightEnable(a, 10, 1), D3DERR_INVALIDCALL);  // no device yet
}

TEST_F(KorAppObject, FinalCleanupNotesEveryStepInOrderWithEachBuildingType) {
    // The clean-up frees these records and the array and sets the globals back, so they are
    // allocated with calloc here and the test does not free them.
    g_nBuildings = 2;
    g_ppBuildings = static_cast<Building**>(calloc(2, sizeof(Building*)));
    for (int i = 0; i < 2; ++i) {
        g_ppBuildings[i] = static_cast<Building*>(calloc(1, sizeof(Building)));
        Building_Init(g_ppBuildings[i]);
    }
    Building* b = g_ppBuildings[1];
    // Type 0 has no info texts and type 1 has two, so the log must show the n_info_text line twice
    // under "1." and not at all under "0.". The texts are strdup copies because they are freed one
    // by one; literals would not survive that.
    b->nInfoTexts = 2;
    b->ppszInfoTexts = static_cast<char**>(calloc(2, sizeof(char*)));
    b->ppszInfoTexts[0] = strdup("one");
    b->ppszInfoTexts[1] = strdup("two");
    EXPECT_EQ(CMyD3DApplication_FinalCleanup(object.get()), S_OK);
    const std::string log = ExitLog();
    ExpectInOrder(log, {"Entering FinalCleanup\n\nSave menu OK\nFonts deleted OK\nClean map OK\nCons deleted OK\n"
                        "Menus deleted OK\nParticles deleted OK\nEffects deleted OK\nColony personel deleted OK\n"
                        "Colony research types deleted OK\nCharacters deleted OK\nDisasters deleted OK\n",
                        "Terrain objects deleted OK\nMessages deleted OK\nTrrigers deleted OK\n"
                        "Colony resources deleted OK\nMap deleted OK\n0.\npolozaj_na_mapi deleted OK\n",
                        "desc deleted OK\ninfo_text deleted OK\nDeleted\n\n1.\n",
                        "desc deleted OK\nn_info_text deleted OK\nn_info_text deleted OK\ninfo_text deleted OK\n"
                        "Deleted\n\nObjects deleted OK\nFinal cleanup OK \n"});
    // Pointers and the count go back to nothing, not just the memory. TearDown runs the clean-up
    // once more and would otherwise free the same records twice.
    EXPECT_EQ(g_ppBuildings, nullptr);
    EXPECT_EQ(g_nBuildings, 0);
    EXPECT_EQ(object->pFont, nullptr);
    EXPECT_EQ(object->pParticles, nullptr);
    EXPECT_EQ(g_pLoans, nullptr);
    EXPECT_EQ(g_pPlayerProfile, nullptr);
}

// The steps are logged in their real order, which is not the order of their numbers, and there is
// no om6. The whole run is one string, so nothing may come between its lines, and finding it twice
// shows that the second call went through all fourteen steps with nothing left to free.
TEST_F(KorAppObject, FreeingAFreedMapStillNotesItsFourteenSteps) {
    CMyD3DApplication_FreeMap(object.get());
    CMyD3DApplication_FreeMap(object.get());
    const std::string steps = "om1\nom2\nom3\nom7\nom8\nom9\nom10\nom5\nom4\nom11\nom12\nom13\nom14\nom15\n";
    const std::string log = LaunchLog();
    ExpectInOrder(log, {steps, steps});
    EXPECT_EQ(log.find("om6"), std::string::npos);
    ASSERT_NE(object->pParticles, nullptr);  // a new list head
    EXPECT_EQ(object->pParticles->nKind, 6);
}

// When the lookup fails, the output still receives the name as given, so a caller that ignores the
// result has a usable string to open or to report. A null output or a null name is refused with a
// different code, which tells a wrong call from a missing file.
TEST_F(KorAppObject, MediaFilesAreFoundWhereTheyAreOrGivenBackAsNamed) {
    ASSERT_TRUE(m_dir.WriteFile("game/there.bmp", "x"));
    const std::string there = m_dir.Join("game/there.bmp");
    char out[KOR_MEDIA_PATH];
    EXPECT_EQ(DXUtil_FindMediaFile(out, there.c_str()), S_OK);
    EXPECT_EQ(std::string(out), there);
    EXPECT_EQ(DXUtil_FindMediaFile(out, "nowhere.bmp"), E_FAIL);
    EXPECT_STREQ(out, "nowhere.bmp");
    EXPECT_EQ(DXUtil_FindMediaFile(nullptr, "a"), E_INVALIDARG);
    EXPECT_EQ(DXUtil_FindMediaFile(out, nullptr), E_INVALIDARG);
}

}  // namespace
