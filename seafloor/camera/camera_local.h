// What the camera files share: bounds, distances, the ground and clearance heights
// under the eye, and building tops.
#pragma once

#include "app/object/app_object.h"
#include "platform/d3dx/d3dx_math.h"
#include "seafloor/camera/camera.h"

namespace kor_cam {

// A map exists to move over.
bool HaveMap();
// The look-at bounds: -8 <= x, z < 3N + 8.
bool InBounds(float x, float z);
// sqrt(a^2 + b^2).
float cam_dist2(float a, float b);
// Horizontal distance between eye and look-at.
float EyeDistance();
// The same, never below 0.01: a divisor for slopes of the line of sight.
float EyeDivisor();
// Both factors of a channel to 0.
void Stop(CMyD3DApplication* app, int channel);
// The height a building covering tile (row, col) adds above the ground (its type's
// height, the upper layer's extra and the raise); 0 when no valid building covers it.
float BuildingTop(int row, int col, float share);
// The tile's building index when it is a valid one, else -1.
int BuildingAt(int row, int col);
// The clearance height at the eye; -1e30 (never lifting) off the map.
float cam_clear(CMyD3DApplication* app);
// The ground under the eye (building top and level), plus margin when asked;
// outside when the eye is off the map.
float cam_ground(CMyD3DApplication* app, bool withMargin, float margin, float outside);

}  // namespace kor_cam
