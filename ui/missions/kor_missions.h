// The custom-missions screen of the options screen.
#pragma once

// --- kor_missions_register.cpp ---
// Adds the custom-missions screen to the options screen; registers no setting.
void KorMissions_Register(void);

// --- kor_missions_start.cpp ---
// Whether the screen's go button asked to start the current mission; clears the
// request. (Until the screen exists: 0.)
int KorMissions_TakeStart(void);
