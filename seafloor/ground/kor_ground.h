// Ground shading: slope light, caustic weighting and rock and silt layers, and their settings.
#pragma once

// --- kor_ground_settings.cpp ---
// Registers the three ground shading settings.
void KorGround_RegisterSettings(void);
