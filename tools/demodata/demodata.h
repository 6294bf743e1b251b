// The demo data set writer: each kind of data has its own source file and writer,
// listed in demo_main.cpp. Everything is made from scratch by code.
#pragma once

#include <string>

struct DemoFolders {
    std::string game;  // the game folder
    std::string user;  // the user folder; empty when none was given
};

// --- demo_files.cpp ---
// Writes a file below root ("/" separates folders in rel), making its folders.
bool Demo_WriteFile(const std::string& root, const std::string& rel, const std::string& contents);
// Makes a folder below root with the folders above it.
bool Demo_MakeDir(const std::string& root, const std::string& rel);

// --- demo_layout.cpp: the game folder's folders ---
bool Demo_WriteLayout(const DemoFolders& folders);

// --- demo_mods.cpp: the user folder's "mods" folder with an example mod ---
bool Demo_WriteMods(const DemoFolders& folders);

// --- demo_sounds.cpp: tones and a music track in "music_tracks" ---
bool Demo_WriteSounds(const DemoFolders& folders);
