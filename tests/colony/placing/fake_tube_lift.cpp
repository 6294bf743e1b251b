// The scripted tube lifts: raised tiles answer 1 to App_TubeOverBuilding, lifts
// succeed while the script allows and every lift and drop is recorded.
#include "colony/placing/fake_tube_lift.h"

#include "colony/layers/layers.h"

KorFakeTubeLift g_KorFakeTubeLift;

int App_TubeOverBuilding(int index, int row, int col) {
    (void)index;
    return g_KorFakeTubeLift.raised.count({row, col}) ? 1 : 0;
}

int App_LiftTube(CMyD3DApplication* app, int row, int col) {
    (void)app;
    g_KorFakeTubeLift.calls.push_back("lift " + std::to_string(row) + " " + std::to_string(col));
    if (g_KorFakeTubeLift.liftsThatSucceed <= 0)
        return 0;
    --g_KorFakeTubeLift.liftsThatSucceed;
    return 1;
}

void App_DropTube(CMyD3DApplication* app, int row, int col) {
    (void)app;
    g_KorFakeTubeLift.calls.push_back("drop " + std::to_string(row) + " " + std::to_string(col));
}
