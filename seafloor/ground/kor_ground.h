// Ground shading: slope light, caustics that follow the terrain, and rock and silt
// blended over the ground, with the weight grid behind them and their settings.
#pragma once

#include <cstdint>

struct CMyD3DApplication;

// Draws the caller's geometry again (same streams and indices) for a layer pass.
typedef void (*KorGroundDrawFn)(CMyD3DApplication* app);

// --- kor_ground_settings.cpp ---
// Registers the three ground shading settings.
void KorGround_RegisterSettings(void);

// --- kor_ground_terrain.cpp: what the terrain mesh asks ---
// 1 when the terrain is shaded by the true slope of its height field, else 0.
int KorGround_TrueShading(void);
// The terrain's heights changed: the map part of the ground weights is stale.
void KorGround_TerrainChanged(void);
// The unit normal at corner (row, col) of an n by n grid of heights 3 units apart,
// into out[3]: central differences, one-sided at the grid's edge, flat for n < 2.
void KorGround_Normal(const float* heights, int n, int row, int col, float* out);

// --- kor_ground_frame.cpp: once a frame before the terrain ---
// Refreshes the normals after a shading change, tests the device, (re)builds the
// weight grid, uploads the weight textures and makes the rock and silt textures.
// Nothing without a map of at least 2 tiles with all its vertices.
void KorGround_Frame(CMyD3DApplication* app);
// On device loss: releases the weight and layer textures and forgets the tested
// device; the grid stays and the textures come back at the next frame.
void KorGround_Release(void);

// --- kor_ground_stages.cpp: the device states around a ground draw ---
// With true shading by day, dims the ground material's diffuse light so that sun and
// ambient never burn the ground out; once until KorGround_End.
void KorGround_Light(CMyD3DApplication* app);
// Saves the device states and, when the caustics follow the terrain now, sets the
// stages for them; returns the stage to bind the land texture at: 2 then, else 0.
int KorGround_Begin(CMyD3DApplication* app);
// Draws the rock and then the silt layer over the ground just drawn, each by setting
// the stages and calling draw; nothing unless Begin saved the states and both layer
// textures are ready.
void KorGround_Layers(CMyD3DApplication* app, KorGroundDrawFn draw);
// Puts back the material and every state that Begin saved.
void KorGround_End(CMyD3DApplication* app);

// --- tr_ground.cpp: the arithmetic ---
// Fills the caustic, rock and silt weights (bytes; any out may be null) of an n by n
// height grid under a sea at seaLevel; corners whose mask byte is 0 get 255, 0, 0.
// 1, or 0 when n <= 0, heights is null or memory runs out.
int KorGround_Weights(const float* heights, const uint8_t* mask, int n, float seaLevel, uint8_t* caustic,
                      uint8_t* rock, uint8_t* silt);
// The factors 0..1 per channel by which the diffuse light must shrink so that the
// ambient and the sun at that elevation stay at or below full; 1 when the sun is low.
void KorGround_LightScale(const float ambient[3], const float diffuse[3], float elevation, float factors[3]);
// Adds the red, green and blue bytes of a locked 32-bit level (pitch in bytes) into
// sums[3]; returns the texel count (0 for a null or empty level).
int64_t KorGround_SumColour(const void* texels, int width, int height, int pitch, double sums[3]);
// Rewrites a locked 32-bit level toward the target colour (red, green, blue 0..255):
// each texel's brightness against the mean, raised to power and times gain, scales
// the target; alpha becomes 255.
void KorGround_Recolour(void* texels, int width, int height, int pitch, const double target[3],
                        double meanLuminance, double gain, double power);
