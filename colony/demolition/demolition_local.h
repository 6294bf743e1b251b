// What the demolition files share: the effects of a building or an upper tube leaving
// the map, and the steps every removal ends with.
#pragma once

struct CMyD3DApplication;

// The destruction effects of the ground building whose origin is (row, col): event 23
// with its type id and text ("1" demolished by the player, "0" destroyed), sparks and
// smoke, explosions over every footprint tile with debris up its height, the ruins,
// and a destruction sound.
void Demolition_Effects(int row, int col, const char* text);
// The same for the upper-layer tube at (row, col): event 23, sparks and the sound.
void Demolition_TubeEffects(int row, int col, const char* text);
// The group dissolved, the instance of the layer removed, demand and tube models
// recomputed and the dock objects of the last placement forgotten; with timed set,
// each step is noted in the timing log.
void Demolition_Remove(CMyD3DApplication* app, int layer, int row, int col, bool timed);
