#include <gtest/gtest.h>

#include <memory>

#include "app/object/app_globals.h"
#include "app/object/app_object.h"
#include "ui/textfit/kor_textfit.h"

namespace {

class TypedChar : public ::testing::Test {
protected:
    void SetUp() override {
        savedNow = g_tNow;
        app.reset(new CMyD3DApplication());
        g_tNow = 10000;
    }
    void TearDown() override { g_tNow = savedNow; }
    void Down(int scan, uint32_t lastGave = 0) {
        app->abKeyState[scan] = 0x80;
        app->adwKeyTime[scan] = lastGave;
    }

    DWORD savedNow = 0;
    std::unique_ptr<CMyD3DApplication> app;
};

}  // namespace

TEST_F(TypedChar, EveryKeyTypesItsCharacter) {
    const char* row = "qwertzuiopasdfghjklyxcvbnm1234567890 _";
    const int scans[] = {16, 17, 18, 19, 20, 44, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                         21, 45, 46, 47, 48, 49, 50, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 57, 12};
    for (int i = 0; row[i]; ++i) {
        Down(scans[i]);
        EXPECT_EQ(App_ReadTypedChar(app.get()), row[i]) << i;
        EXPECT_EQ(app->abKeyState[scans[i]], 0) << "swallowed for the frame";
        EXPECT_EQ(app->adwKeyTime[scans[i]], 10000u);
    }
    EXPECT_EQ(App_ReadTypedChar(app.get()), KOR_TYPED_NONE);
    // Keys outside the table, and bytes without bit 7, type nothing.
    app->abKeyState[42] = 0x80;  // shift
    app->abKeyState[30] = 0x7f;
    EXPECT_EQ(App_ReadTypedChar(app.get()), '#');
    EXPECT_EQ(App_ReadTypedChar(nullptr), '#');
}

TEST_F(TypedChar, EarlierKeyInTheTableComesFirst) {
    Down(2);   // '1'
    Down(30);  // 'a'
    EXPECT_EQ(App_ReadTypedChar(app.get()), 'a');
    EXPECT_EQ(App_ReadTypedChar(app.get()), '1');  // still down at the next call
    EXPECT_EQ(App_ReadTypedChar(app.get()), '#');
}

TEST_F(TypedChar, HeldKeyRepeatsAfter115ms) {
    Down(30, 10000);
    Down(31, 0);  // 's' is free: a key inside its wait is passed over, not a stop
    EXPECT_EQ(App_ReadTypedChar(app.get()), 's');

    g_tNow = 10115;
    app->abKeyState[30] = 0x80;
    EXPECT_EQ(App_ReadTypedChar(app.get()), '#');
    g_tNow = 10116;
    EXPECT_EQ(App_ReadTypedChar(app.get()), 'a');
    EXPECT_EQ(app->adwKeyTime[30], 10116u);

    // A key time ahead of the clock (the clock started again) is a distance too.
    Down(30, 20000);
    EXPECT_EQ(App_ReadTypedChar(app.get()), 'a');
    Down(30, 10116 + 100);
    EXPECT_EQ(App_ReadTypedChar(app.get()), '#');
}
