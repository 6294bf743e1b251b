// The start-up of the settings system: every module's settings table, options page
// and save extension is registered in one fixed order, then "settings.ini" is read.
#pragma once

// --- kor_settings_startup.cpp ---
// Once per run: registers every module's table in the fixed order (the core table
// first), loads the file and, when the file does not exist yet, imports the old
// option files and writes it. The result of the last load (a second call returns 1
// at once).
int KorSettings_Startup(void);
