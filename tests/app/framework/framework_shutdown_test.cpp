// Shutdown on the game's own application object and a recording device: what the
// device made goes before the device's final release.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/fonts/d3d_font.h"
#include "app/framework/framework.h"
#include "app/object/app_object.h"
#include "fakes/fake_d3d8.h"
#include "fixtures/d3d_app_env.h"

namespace {

class KorShutdown : public KorD3DAppTest {
protected:
    void SetUp() override {
        KorD3DAppTest::SetUp();
        object.reset(static_cast<CMyD3DApplication*>(calloc(1, sizeof(CMyD3DApplication))));
        CMyD3DApplication_Construct(object.get());
        device.caps.MaxTextureWidth = 2048;
    }
    void TearDown() override {
        CMyD3DApplication_FinalCleanup(object.get());
        object.reset();
        g_pD3DApp = nullptr;  // the construction made the object the window's
        KorD3DAppTest::TearDown();
    }
    // Where the log has this line; -1 when it has none.
    int IndexOf(const std::string& line) const {
        const std::vector<std::string>& log = device.Log();
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i] == line) return (int)i;
        }
        return -1;
    }
    struct Free {
        void operator()(CMyD3DApplication* p) const { free(p); }
    };
    std::unique_ptr<CMyD3DApplication, Free> object;
    KorFakeDevice device;
};

TEST_F(KorShutdown, NoFontStateBlockIsDeletedAfterTheDevicesFinalRelease) {
    CMyD3DApplication* a = object.get();
    for (CD3DFont* font : {a->pFont, a->pFontNarrow}) {
        ASSERT_EQ(CD3DFont_InitDeviceObjects(font, &device), 0);
        ASSERT_EQ(CD3DFont_RestoreDeviceObjects(font), 0);
        ASSERT_NE(font->dwDrawStateBlock, 0u);
    }
    a->pd3dDevice = &device;
    a->pD3D = nullptr;
    ASSERT_EQ(device.LiveResources(), 4);  // an atlas and a vertex buffer each
    device.ClearLog();

    EXPECT_EQ(CD3DApplication_Cleanup3DEnvironment(a), S_OK);
    const int finalRelease = IndexOf("Release 0");
    ASSERT_GE(finalRelease, 0);
    const std::vector<std::string>& log = device.Log();
    int deleted = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].rfind("DeleteStateBlock", 0) != 0) continue;
        EXPECT_LT((int)i, finalRelease) << log[i] << " after the device's final release";
        ++deleted;
    }
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(device.LiveResources(), 0);
    EXPECT_EQ(a->pd3dDevice, nullptr);
    EXPECT_EQ(a->pFont, nullptr);  // freed by the final clean-up
}

}  // namespace
