// The autosave: every few minutes of play the game is saved into a ring of
// "autosave_1.sav" (newest) to "autosave_N.sav" in the user's "save_game" folder.
#pragma once

struct CMyD3DApplication;

// --- autosave.cpp ---
// Starts the timer now (g_tNow and g_fToday as its start).
void Autosave_Reset(void);
// Every frame: at the main menu the timer stops; otherwise, once
// game.autosave_minutes (0 off) have passed since the timer started and the game
// date has moved, and no command, text field, interior or top view and no mission
// result is in the way, saves (Autosave_Now) and starts the timer again.
void Autosave_Tick(CMyD3DApplication* app);
// Writes "autosave_new.sav", then moves autosave_K-1 to K down to 1 to 2 (K the
// game.autosave_slots held to 1..9) and the new save to autosave_1: 1, or 0 when the
// save or the last move failed (a failed save leaves the ring as it was).
int Autosave_Now(CMyD3DApplication* app);
// Autosaves written since the program started.
int Autosave_Count(void);
