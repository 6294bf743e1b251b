// The custom-missions screen of the options screen.
#pragma once

// --- kor_missions_register.cpp ---
// Adds the custom-missions screen to the options screen; registers no setting.
void KorMissions_Register(void);
