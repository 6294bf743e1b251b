// Environment overrides: fog, light, day cycle and caustics for sandbox games.
#pragma once

// --- kor_environment_settings.cpp ---
// Registers the nine environment settings.
void KorEnvironment_RegisterSettings(void);
