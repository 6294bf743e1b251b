// Removing a building's instance and tiles. Demolition is not built yet: there is
// nothing to remove.
#include "colony/demolition/demolition.h"

void App_RemoveBuildingAt(CMyD3DApplication* app, int row, int col) { (void)app, (void)row, (void)col; }
