// The user folder's "mods" folder with one small example mod.
#include "tools/demodata/demodata.h"

// Writes the two text files of one mod folder under the user folder, mod.txt first; the && skips
// the readme and returns false if that first write fails.
bool Demo_WriteMods(const DemoFolders& folders) {
    // No user folder counts as success, so a caller that stops on false can go on without the mod.
    if (folders.user.empty())
        return true;
    const std::string mod = "mods/example_mod/";
    return Demo_WriteFile(folders.user, mod + "mod.txt",
                          "# Every file in this folder takes the place of the game's file of the\n"
                          "# same path while the mod is enabled.\n"
                          "name = Example Mod\n"
                          "version = 1.0\n"
                          "author = Korvellan demo\n") &&
           Demo_WriteFile(folders.user, mod + "readme.txt",
                          "An example mod. Put files here under the paths they have in the game\n"
                          "folder, for example textures under their own folder names, and they\n"
                          "replace the game's own while the mod is enabled.\n");
}
