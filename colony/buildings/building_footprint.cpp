// The rectangle of tiles a placed building covers.
#include <algorithm>

#include "colony/buildings/building.h"
#include "colony/economy/colony_numbers.h"

namespace {

// Turns a type's world sizes into tile counts for one orientation; 3.0 gives about 1.1, hence 1
// tile.
int Tiles(float size) { return std::max<int32_t>(0, Colony_ToInt32(size * 0.33333334f + 0.1f)); }

}  // namespace

void Building_Footprint(const Building* b, int rotation, int* rows, int* cols) {
    int r = 0, c = 0;
    if (b) {
        // Tested against 0, not 1, because a negative odd rotation leaves -1.
        const bool turned = rotation % 2 != 0;
        r = Tiles(turned ? b->fSizeX : b->fSizeZ);
        c = Tiles(turned ? b->fSizeZ : b->fSizeX);
    }
    if (rows)
        *rows = r;
    if (cols)
        *cols = c;
}
