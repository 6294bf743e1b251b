// The game folder's layout: the folders the game reads its data from.
#include "tools/demodata/demodata.h"

bool Demo_WriteLayout(const DemoFolders& folders) {
    static const char* const kFolders[] = {"backdrops",     "building_desc", "land_graphics",
                                           "menu_graphics", "missions",      "music_tracks",
                                           "other_graphics", "save_game",    "scene_graphics"};
    for (const char* folder : kFolders)
        if (!Demo_MakeDir(folders.game, folder))
            return false;
    return true;
}
