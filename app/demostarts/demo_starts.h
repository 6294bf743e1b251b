// The demo missions' start files, made as a mission designer makes one in the game:
// the mission chosen, a new map made and shaped, the start file written by the game's
// own save writer.
#pragma once

struct CMyD3DApplication;

// --- demo_starts.cpp ---
// Loads the type tables, building types and missions of the game folder, writes the
// start file of every demo mission ("<id>.msf") into the user's "missions" folder and
// frees what it loaded and the map. Needs the folders, the settings and the model's
// services set up as the game has them at start-up; no device. 1 when every file was
// written; 0 when a mission is missing from the missions table or a write failed.
int KorDemoStarts_WriteAll(CMyD3DApplication* app);
