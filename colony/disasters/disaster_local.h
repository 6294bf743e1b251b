// What the start and the update of disasters share: elapsed time, the camera moves
// and the quake's camera.
#pragma once

#include <cstdint>

// Milliseconds between g_tNow and t either way.
int64_t Disaster_Since(int t);
// Puts the camera at the eye, looking at the point with the heading, when the camera
// lock is on and the camera is not inside a building.
void Disaster_Camera(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float heading);
// The camera over a quake at x, z, each held to 1 .. 3N - 3.
void Disaster_QuakeCamera(float x, float z);
