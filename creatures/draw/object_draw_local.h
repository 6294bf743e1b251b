// What the two drawing passes of the objects share: the animation of texture and
// sign frames, the night textures on stage 1, and one indexed part draw.
#pragma once

#include <cstdint>

#include "creatures/store/terrain_objects.h"
#include "platform/d3d8.h"

// --- object_draw_frames.cpp ---
// The device of the store; null without one.
IDirect3DDevice8* ObjectDraw_Device(const TerrainObjects* store);
// Moves the object's texture frame on when its time is up (never for a type without
// textures).
void ObjectDraw_AdvanceTexture(TerrainObject* object, const TerrainObjectType* type);
// The object's current day texture; null when the type has none loaded.
IDirect3DTexture8* ObjectDraw_DayTexture(const TerrainObject* object, const TerrainObjectType* type);
// Moves a sign's frame on so that its count frames take 2 seconds; returns the
// current frame's texture, null without frames.
IDirect3DTexture8* ObjectDraw_AdvanceSign(int* time, int* frame, IDirect3DTexture8* const* frames, uint16_t count);
// At night adds the night texture of the current frame on stage 1 (or clears stage
// 1); returns whether a night texture was bound.
bool ObjectDraw_NightBegin(IDirect3DDevice8* device, const TerrainObject* object, const TerrainObjectType* type);
// Puts stage 1 back after an object: disabled with caustics off, or at night after a
// night texture; by day with caustics on it stays the caustic light.
void ObjectDraw_NightEnd(IDirect3DDevice8* device, bool usedNight);
// Draws a static part with 32-byte vertices as an indexed triangle list and counts
// its faces; nothing for a part without faces.
void ObjectDraw_Part(IDirect3DDevice8* device, const ModelPart& part);
