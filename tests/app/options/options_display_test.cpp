// A resolution chosen on the options screen and applied: the request reaches the
// Direct3D device, and a mode the device refuses is put back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/devices/d3d_devices.h"
#include "colony/services/app_services.h"
#include "colony/services/kor_pages.h"
#include "fixtures/d3d_app_env.h"
#include "platform/d3d/kor_display.h"
#include "platform/runtime/kor_settings.h"
#include "ui/options/kor_options_local.h"
#include "app/options/options_fixture.h"

namespace {

// Takes a resolution change from the options row to the back buffer of the fake Direct3D device.
// SetUp initialises a windowed device and opens the screen from a bare main menu; a test then
// steps the row, draws a frame, clicks Apply and draws again. The click only leaves a request,
// which Frame takes and passes to KorDisplay_Apply, so the frame after the click is where the
// device is reset or refuses. The menu list in head belongs to the fixture, which frees it in
// TearDown.
class OptionsDisplay : public KorD3DAppTest {
protected:
    void SetUp() override {
        KorD3DAppTest::SetUp();
        d3d.adapters.push_back(KorFakeDirect3D::Adapter("Test Adapter", Modes({{1024, 768}, {1280, 720}, {1920, 1080}})));
        KorSet_SetStr("display.mode", "windowed");
        ASSERT_EQ(CD3DApplication_BuildDeviceList(App()), S_OK);
        KorDisplay_Resolve(App(), 1);
        KorDisplay_PrepareWindow(App());
        ASSERT_EQ(CD3DApplication_Initialize3DEnvironment(App()), S_OK);
        App()->bReady = 1;
        KorDisplay_MarkApplied();
        // KorTest_Click multiplies menu fractions by these to get pixels, so they have to be set
        // before the first click below.
        g_nScreenWidth = 800;
        g_nScreenHeight = 600;
        g_bAtMainMenu = 1;
        head = (CMenu*)calloc(1, sizeof(CMenu));
        CMenu_CMenu(head);
        CMenuItem_SetName(head, "_mainmenu");
        head->fWidth = head->fHeight = 1.0f;
        head->nState = 1;
        KorOptions_Reset();
        KorOptions_Install(&head);
        ASSERT_NE(KorTest_Click(&head, head, "kor_open"), 0);
        ASSERT_EQ(Opt()->nState, 1);
    }
    void TearDown() override {
        KorOptions_Reset();
        KorPages_Reset();
        // The successor is read before the menu is freed; the list also holds the menu that
        // KorOptions_Install linked in, not just the one allocated here.
        while (head) {
            CMenu* next = (CMenu*)head->pNext;
            CMenu_Destroy(head);
            free(head);
            head = next;
        }
        g_bAtMainMenu = 0;
        KorD3DAppTest::TearDown();
    }
    CMyD3DApplication* App() { return &app.App(); }
    CMenu* Opt() { return Menu_Find(head, "kor_options"); }
    // Steps the resolution row until it reads the text; false when it never does.
    bool StepResolutionTo(const char* want) {
        int k = -1;
        for (int i = 0; i < g_KorOpt.nRows; ++i)
            if (strcmp(g_KorOpt.rows[i]->pszName, "display.resolution") == 0) k = i;
        if (k < 0) return false;
        char plus[32];
        snprintf(plus, sizeof plus, "kor_row%d_plus", k);
        // Stops at the wanted value or after eight clicks, so a value the row never offers ends in
        // false instead of an endless loop.
        for (int n = 0; n < 8 && strcmp(KorSet_Str("display.resolution"), want) != 0; ++n) {
            KorTest_Click(&head, Opt(), plus);
        }
        return strcmp(KorSet_Str("display.resolution"), want) == 0;
    }
    // What the frame does before each frame with the request.
    int Frame() {
        for (CButton* b = Opt()->pButtons; b; b = (CButton*)b->pNext) {
            IDirect3DDevice8* device = App()->pd3dDevice;
            KorOptions_DrawButton(b, &device, Opt()->fX, Opt()->fY);
        }
        // 0 means no request was waiting; otherwise it is the result of KorDisplay_Apply plus one,
        // so 1 is a refusal and 2 a success.
        return KorOptions_TakeApply() ? KorDisplay_Apply(App()) + 1 : 0;
    }
    CMenu* head = nullptr;
};

TEST_F(OptionsDisplay, a_resolution_applied_on_the_screen_resets_the_device_to_it) {
    ASSERT_TRUE(StepResolutionTo("1280x720"));
    Frame();
    ASSERT_NE(KorTest_Button(Opt(), "kor_apply")->nState, KOR_BUTTON_DISABLED);
    KorTest_Click(&head, Opt(), "kor_apply");
    EXPECT_EQ(Frame(), 2);
    EXPECT_EQ(d3d.devices.back()->params.BackBufferWidth, 1280u);
    EXPECT_EQ(d3d.devices.back()->params.BackBufferHeight, 720u);
    EXPECT_EQ(KorSettings_Pending() & KOR_PENDING_DISPLAY, 0u);
    EXPECT_EQ(Frame(), 0);  // the request is taken once
}

TEST_F(OptionsDisplay, a_refused_resolution_is_put_back) {
    ASSERT_TRUE(StepResolutionTo("1024x768"));
    // One refusal only: the reset to 1024x768 fails and the following one, back to the previous
    // mode, can pass.
    d3d.devices.back()->nRefuseResets = 1;
    Frame();
    KorTest_Click(&head, Opt(), "kor_apply");
    EXPECT_EQ(Frame(), 1);
    EXPECT_STREQ(KorSet_Str("display.resolution"), "desktop");
    EXPECT_EQ(d3d.devices.back()->params.BackBufferWidth, 1920u);
    EXPECT_NE(LaunchLog().find("Display: the device refused the new settings, restoring the previous ones\n"),
              std::string::npos);
}

}  // namespace
