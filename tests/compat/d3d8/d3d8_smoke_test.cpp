/*
 * Clears the back buffer, draws one red rectangle through ScreenRect and reads pixels back,
 * pinning that edges at 10 and 20 fill pixels 10 to 19 and leave 9 and 20 alone.
 */
#include "d3d8_fixture.h"

TEST_F(D3D8Test, ClearAndRect) {
    ASSERT_EQ(m_pDev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(5, 5), 0xFF102030, 0));
    ASSERT_EQ(m_pDev->BeginScene(), D3D_OK);
    m_pDev->SetRenderState(D3DRS_LIGHTING, FALSE);
    ScreenRect(10, 10, 20, 20, 0xFFFF0000);
    ASSERT_EQ(m_pDev->EndScene(), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(15, 15), 0xFFFF0000, 0));
    EXPECT_TRUE(ColorNear(Pixel(9, 15), 0xFF102030, 0));
    EXPECT_TRUE(ColorNear(Pixel(10, 10), 0xFFFF0000, 0));
    EXPECT_TRUE(ColorNear(Pixel(19, 19), 0xFFFF0000, 0));
    EXPECT_TRUE(ColorNear(Pixel(20, 19), 0xFF102030, 0));
}
