// The demo data set writer: each kind of data has its own source file and writer,
// listed in demo_main.cpp. Everything is made from scratch by code.
#pragma once

#include <cstddef>
#include <string>

struct DemoFolders {
    std::string game;  // the game folder
    std::string user;  // the user folder; empty when none was given
};

// One file of a writer's list: its path below a root ("/" separates folders) and text.
struct DemoFile {
    const char* rel;
    const char* text;
};

// --- demo_files.cpp ---
// Writes a file below root ("/" separates folders in rel), making its folders.
bool Demo_WriteFile(const std::string& root, const std::string& rel, const std::string& contents);
// Writes every file of the list below root; false at the first that fails.
bool Demo_WriteFiles(const std::string& root, const DemoFile* files, size_t count);
// Makes a folder below root with the folders above it.
bool Demo_MakeDir(const std::string& root, const std::string& rel);

// --- demo_layout.cpp: the game folder's folders ---
bool Demo_WriteLayout(const DemoFolders& folders);

// --- demo_mods.cpp: the user folder's "mods" folder with an example mod ---
bool Demo_WriteMods(const DemoFolders& folders);

// --- demo_mission_mod.cpp: a mod in the user folder that adds a mission ---
bool Demo_WriteMissionMod(const DemoFolders& folders);

// --- demo_presets.cpp: the user folder's "presets" folder with a sandbox preset ---
bool Demo_WritePresets(const DemoFolders& folders);

// --- demo_wildlife.cpp: a sandbox preset with wildlife choices ---
bool Demo_WriteWildlife(const DemoFolders& folders);

// --- demo_sounds.cpp: tones, the intro and a music track in "music_tracks" ---
bool Demo_WriteSounds(const DemoFolders& folders);

// --- demo_particles.cpp: particle and explosion pictures in "scene_graphics" ---
bool Demo_WriteParticles(const DemoFolders& folders);

// --- demo_tables.cpp: the type tables and their description texts ---
bool Demo_WriteTables(const DemoFolders& folders);

// --- demo_buildings.cpp: "buildings.inf", its texts and a mod adding a building ---
bool Demo_WriteBuildings(const DemoFolders& folders);

// --- demo_models.cpp: building models and their textures in "building_graphics" ---
bool Demo_WriteModels(const DemoFolders& folders);

// --- demo_building_models.cpp: the other types' models, the construction stages,
// the tools in "other_graphics" and the panel pictures ---
bool Demo_WriteBuildingModels(const DemoFolders& folders);

// --- demo_objects.cpp: the object types, "terrain_objects.inf" ---
bool Demo_WriteObjects(const DemoFolders& folders);

// --- demo_object_models.cpp: the object types' models and textures in "scene_graphics" ---
bool Demo_WriteObjectModels(const DemoFolders& folders);

// --- demo_surroundings.cpp: backdrops and the ground layers' rock and silt textures ---
bool Demo_WriteSurroundings(const DemoFolders& folders);

// --- demo_messages.cpp: advisors, comments, requests, missions with their scripts
// and sandbox scenarios ---
bool Demo_WriteMessages(const DemoFolders& folders);

// --- demo_menus.cpp: the main menu's "menu.txt", "button.txt" and pictures ---
bool Demo_WriteMenus(const DemoFolders& folders);

// --- demo_pictures.cpp: the cursor, skill levels, portraits and explosion frames ---
bool Demo_WritePictures(const DemoFolders& folders);

// --- demo_speakers.cpp: the eight frames of every speaker in "other_graphics" ---
bool Demo_WriteSpeakers(const DemoFolders& folders);

// --- demo_art.cpp: the menu bitmaps the generated menu art is cut from (after the
// menus: its pills take the place of the music button's pictures) ---
bool Demo_WriteArt(const DemoFolders& folders);

// --- demo_bench_save.cpp: the benchmark's saved game of a full colony, "save_game/bench.sav" ---
bool Demo_WriteBenchSave(const DemoFolders& folders);
