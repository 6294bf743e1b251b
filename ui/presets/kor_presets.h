// Presets: named snapshots of a group of settings, kept as small text files in the
// user folder's "presets" folder ("<name>.txt", "name = value" lines).
#pragma once

struct KorSettingDef;

#define KOR_PRESET_NAME 25  // a name slot: 24 characters and the terminator

// Chooses the settings a preset holds; a null filter takes every setting.
typedef int (*KorPresetFilter)(const KorSettingDef* def);

// --- kor_presets.cpp ---
// 1 for 1 to 24 letters, digits, blanks, '-' or '_' with no blank at either end; 0
// otherwise and for null.
int KorPresets_NameOk(const char* name);
// Fills at most max slots with the saved presets' names, sorted ignoring case, each
// once; the count. 0 for no slots or when the folder cannot be made.
int KorPresets_List(char (*slots)[KOR_PRESET_NAME], int max);
// 1 when the name is valid and its file opens for reading.
int KorPresets_Exists(const char* name);
// Writes the settings that pass the filter and differ from their defaults through a
// safe replacement: nonzero when the file now holds them; 0 for a bad name or a file
// that cannot be written (the old preset is then whole).
int KorPresets_Save(const char* name, KorPresetFilter filter);
// Resets the filtered settings to their defaults, then sets the file's filtered keys;
// 1 when read. 0, and nothing changed, for a bad name or a file that does not open.
int KorPresets_Load(const char* name, KorPresetFilter filter);
// 1 when the name is valid and its file was deleted.
int KorPresets_Delete(const char* name);
