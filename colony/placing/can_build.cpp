// Whether a building type may be built now. The prerequisites are not built yet:
// no type is buildable, so nothing is announced.
#include "colony/placing/placing.h"

int App_CanBuild(int index) {
    (void)index;
    return 0;
}
